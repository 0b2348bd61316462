# Sound device: OpenAL Soft (Debian package libopenal-dev).
find_package(OpenAL REQUIRED)
list(APPEND KORVALE_MODULE_LIBS ${OPENAL_LIBRARY})
