# The colour editor of the "Colors" item and the colour set library.
qp_library(qp_installer_colours SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_library.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_editor_popup.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_editor_sample.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_editor_lists.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_editor_name.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/colour_editor.cpp
  DEPS qp_installer_core qp_toolkit qp_pc qp_dos)
