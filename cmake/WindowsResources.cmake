# Every program of the Windows build carries a version resource (product
# "Quillpost support programs", the project's version) and an application
# manifest: long paths, the Windows versions it is made for, no elevation.
# The manifest asks for no code page: the programs' own text is UTF-8 inside
# and UTF-16 at the API, and the ANSI code page stays the user's.
enable_language(RC)
set(qp_programs
  kwqinst "Quillpost installation program"
  quipper "Quillpost tag line converter"
  kwansi "Quillpost ANSI message viewer"
  kwinfo "Quillpost reader configuration as text"
  kwset "Quillpost reader configuration from text"
  kwsample "Quillpost sample reader installation")
string(REPLACE "." ";" qp_version_parts ${PROJECT_VERSION})
list(GET qp_version_parts 0 QP_RC_MAJOR)
list(GET qp_version_parts 1 QP_RC_MINOR)
math(EXPR QP_RC_MINOR "${QP_RC_MINOR}")  # "04" is the number 4
set(QP_RC_VENDOR "Quillpost support programs authors")
set(QP_RC_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows/app.manifest)
while(qp_programs)
  list(POP_FRONT qp_programs QP_RC_NAME QP_RC_DESCRIPTION)
  set(rc ${CMAKE_BINARY_DIR}/resources/${QP_RC_NAME}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/version.rc.in ${rc} @ONLY)
  target_sources(${QP_RC_NAME} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${QP_RC_NAME}
                              PROPERTIES OBJECT_DEPENDS ${QP_RC_MANIFEST})
endwhile()
