# The Debian package: build/quillpost_1.04-1_amd64.deb from `./dev package`
# (cpack in the build tree). It holds what `cmake --install` installs, under
# /usr, and the Debian changelog that only a package carries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian wants a mail address with the name; whoever publishes the package
# gives theirs (cmake -DQP_DEB_MAINTAINER="Name <address>").
set(QP_DEB_MAINTAINER "${CPACK_PACKAGE_VENDOR} <quillpost-authors@users.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QP_DEB_MAINTAINER}")
# Depends: from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The long description; the summary line comes from Packaging.cmake.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillpost is a text-mode offline mail reader for QWK packets whose reader,
KW.EXE, keeps its configuration inside its own executable. These programs
prepare and service the reader's files, byte for byte as the DOS originals
did, in a Linux terminal: kwqinst, the full-screen installation program
(options, colours, external editor and key assignments inside KW.EXE, and the
file KWMAIN.CFG); quipper, which fills the tag file KW.TAG from a text file
and back; kwansi, which shows the ANSI-coloured part of a message file,
safely; kwinfo, which prints what a KW.EXE holds as plain text; and kwsample,
which writes a sample reader installation to try them on.")

# Debian wants usr/share/doc/<package>/changelog.Debian.gz in a package; it is
# gzipped at configure time and put into the package's tree only.
set(QP_DEB_CHANGELOG ${CMAKE_BINARY_DIR}/deb/changelog.Debian.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
execute_process(COMMAND gzip -9 -n -c INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/deb/changelog
                OUTPUT_FILE ${QP_DEB_CHANGELOG} RESULT_VARIABLE qp_gzip_status)
if(NOT qp_gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress cmake/deb/changelog")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/deb/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/add_changelog.cmake.in
               ${CMAKE_BINARY_DIR}/deb/add_changelog.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_BINARY_DIR}/deb/add_changelog.cmake)
