# Finding and opening kwqinst's help file at start-up.
qp_library(qp_installer_help SOURCES help_setup.cpp DEPS qp_toolkit qp_pc qp_dos)
# The installed place of KWQINST.HLP, the last one kwqinst looks in, and the
# same place seen from the installed kwqinst, for a tree installed under
# another prefix (cmake --install --prefix).
file(RELATIVE_PATH QP_HELP_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/quillpost)
target_compile_definitions(qp_installer_help PRIVATE
  QP_HELP_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/quillpost"
  QP_HELP_DATA_FROM_BIN="${QP_HELP_DATA_FROM_BIN}")
