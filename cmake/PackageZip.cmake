# The Windows package: quillpost-1.04-win64.zip, the programs with the help
# file beside them (where kwqinst looks first), a README for Windows and the
# licence when the tree has one. The windows preset installs into the top of
# the package (CMAKE_INSTALL_BINDIR and QP_DATA_INSTALL_DIR are ".").
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME quillpost-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
install(FILES ${PROJECT_SOURCE_DIR}/docs/windows/README.TXT DESTINATION .)
foreach(licence LICENSE LICENSE.txt LICENSE.md COPYING)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${licence})
    install(FILES ${PROJECT_SOURCE_DIR}/${licence} DESTINATION . RENAME LICENSE.TXT)
    break()
  endif()
endforeach()
