# The external editor setup: the KWEXTED.CFG record and the screen that edits it.
qp_library(qp_installer_editor SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/external_editor_record.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/external_editor_screen.cpp
  DEPS qp_installer_options qp_installer_core qp_toolkit qp_pc qp_dos)
