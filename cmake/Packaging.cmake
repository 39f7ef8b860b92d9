# The packages of the programs: a .deb on Linux (cmake/PackageDeb.cmake), a zip on
# Windows (cmake/PackageZip.cmake). Each of those sets CPACK_GENERATOR and what its
# generator needs; what they share is here.
set(CPACK_PACKAGE_NAME quillpost)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillpost support programs authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "support programs of the Quillpost offline mail reader")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackageZip.cmake OPTIONAL)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/PackageDeb.cmake OPTIONAL)
endif()
if(CPACK_GENERATOR)
  include(CPack)
endif()
