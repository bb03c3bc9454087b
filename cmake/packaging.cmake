# What an install holds and the Debian package made from it. The layout
# is relative to the prefix: the program finds its help file in
# ../share/quorvex from its own directory, wherever the prefix lies.
include(GNUInstallDirs)

install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/Quorvex.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvex)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The installed man page carries the project's version in its title line.
set(man_source ${PROJECT_SOURCE_DIR}/doc/quorvex.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${man_source})
file(READ ${man_source} man_text)
string(REPLACE "\"quorvex\" \"User Commands\"" "\"quorvex ${PROJECT_VERSION}\" \"User Commands\""
       man_text "${man_text}")
file(WRITE ${CMAKE_BINARY_DIR}/quorvex.1 "${man_text}")
install(FILES ${CMAKE_BINARY_DIR}/quorvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex team")
set(CPACK_PACKAGE_CONTACT "The Quorvex team <team@quorvex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "describe combinational logic circuits and try them out")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvex is a full-screen text-mode environment for describing combinational logic circuits in a small textual language and trying them out, with batch modes for checking, truth tables, test vectors and Verilog export.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --svg loads Graphviz when it draws; every other mode runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgvc6)
include(CPack)
