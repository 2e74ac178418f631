# The Debian package: `cpack -G DEB` in a build directory (scripts/package.sh
# builds one). Its dependencies are read from the libraries that the program
# and its modules link (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_PACKAGE_NAME scenario-compiler)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scenario compiler for a train-driving simulator")
set(CPACK_PACKAGE_CONTACT "scenario-compiler maintainers <scenario-compiler@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above these lines and indents them as Debian wants.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Run with no arguments, or with run --out DIR, it writes the built-in route"
       "and its train run as source texts and driver documents and compiles them"
       "into the cell, station and plan files the simulator loads. Scenario"
       "authors export the built-in route, change it and compile their own"
       "version; inspect and render show what a compile wrote.")
include(CPack)
