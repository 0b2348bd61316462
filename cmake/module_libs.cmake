# Sound device: OpenAL Soft (Debian package libopenal-dev).
find_package(OpenAL REQUIRED)
list(APPEND KORVALE_MODULE_LIBS ${OPENAL_LIBRARY})

# XML reader for the uplinked flight plans: pugixml (Debian package
# libpugixml-dev), linked into the module itself. The gauge library then
# needs no XML library beside it on the simulator's machine, and its calls
# into the reader are direct ones; the reader's names stay inside the
# module (see korvale_gauges), so a host with a pugixml of its own is not
# confused by ours.
find_package(pugixml REQUIRED)
list(APPEND KORVALE_MODULE_LIBS pugixml::static)
