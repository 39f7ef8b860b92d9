# The configuration options screen: the option table and the screen built on it.
qp_library(qp_installer_options SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/option_table.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dependency_rules.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/options_screen.cpp
  DEPS qp_installer_core qp_toolkit)
