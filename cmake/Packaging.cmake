# The zip of the Windows programs (cmake/PackageZip.cmake), made by CPack. The
# Debian package is built the Debian way, from debian/ (./dev package).
set(CPACK_PACKAGE_NAME quillpost)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillpost support programs authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "support programs of the Quillpost offline mail reader")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackageZip.cmake OPTIONAL)
endif()
if(CPACK_GENERATOR)
  include(CPack)
endif()
