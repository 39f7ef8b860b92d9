# The Windows package: quillpost-1.04-win64.zip holding one folder,
# quillpost-1.04\, as a Windows user unpacks it: the six programs with the help
# file beside them (where kwqinst looks first), README.TXT (what each program
# does), LICENSE.TXT, and doc\ with the full manual and the help file format.
# The windows preset installs the programs into the top of the tree
# (CMAKE_INSTALL_BINDIR and QP_DATA_INSTALL_DIR are ".").
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME quillpost-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /quillpost-${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
install(FILES ${PROJECT_SOURCE_DIR}/docs/windows/README.TXT DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.TXT)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/help-format.md
        DESTINATION doc)
