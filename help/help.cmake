# KWQINST.HLP: every help/*.txt compiled by the help compiler into bin/, beside
# kwqinst, and installed into the data directory where kwqinst looks last.
file(GLOB QP_HELP_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/*.txt)
list(REMOVE_ITEM QP_HELP_SOURCES help/CMakeLists.txt)
list(SORT QP_HELP_SOURCES)
list(TRANSFORM QP_HELP_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE QP_HELP_SOURCE_PATHS)

set(QP_HELP_FILE ${CMAKE_BINARY_DIR}/bin/KWQINST.HLP)
# Run from the source root so that errors name the sources as help/menu.txt:12.
add_custom_command(OUTPUT ${QP_HELP_FILE}
  COMMAND help_compiler -o ${QP_HELP_FILE} ${QP_HELP_SOURCES}
  DEPENDS help_compiler ${QP_HELP_SOURCE_PATHS}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Compiling the help file KWQINST.HLP"
  VERBATIM)
add_custom_target(kwqinst_help ALL DEPENDS ${QP_HELP_FILE})
if(TARGET kwqinst)
  add_dependencies(kwqinst kwqinst_help)
endif()

install(FILES ${QP_HELP_FILE} DESTINATION ${QP_DATA_INSTALL_DIR})
