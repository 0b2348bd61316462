# Sound device: OpenAL Soft (Debian package libopenal-dev).
find_package(OpenAL REQUIRED)
list(APPEND KORVALE_MODULE_LIBS ${OPENAL_LIBRARY})

# XML reader for the uplinked flight plans: pugixml (Debian package libpugixml-dev).
find_package(pugixml REQUIRED)
list(APPEND KORVALE_MODULE_LIBS pugixml::pugixml)
