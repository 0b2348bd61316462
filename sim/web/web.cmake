# The web cockpit (korvale-sim --serve) serves with cpp-httplib from Debian's
# libcpp-httplib-dev (scripts/packages.txt).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(korvale_sim_core PUBLIC PkgConfig::HTTPLIB Threads::Threads)
