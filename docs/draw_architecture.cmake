# cmake -DQP_SOURCE=<tree> -DQP_TREE=<scratch build> -DQP_DOT=<dot> -DQP_TRED=<tred>
#       -DQP_OUTPUT=<svg> -P draw_architecture.cmake
# Configures the tree without tests and benchmarks to take CMake's own target
# graph, keeps only the links that no longer path implies (tred), so each
# library points at the layer right under it, and draws it bottom-up as SVG.
file(MAKE_DIRECTORY ${QP_TREE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/graphviz_options.cmake
               ${QP_TREE}/CMakeGraphVizOptions.cmake COPYONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${QP_SOURCE} -B ${QP_TREE} -DQP_BUILD_TESTS=OFF
                        -DQP_BUILD_BENCH=OFF --graphviz=${QP_TREE}/targets.dot
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${QP_TRED} ${QP_TREE}/targets.dot OUTPUT_FILE ${QP_TREE}/reduced.dot
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${QP_DOT} -Tsvg -Grankdir=BT ${QP_TREE}/reduced.dot -o ${QP_OUTPUT}
                COMMAND_ERROR_IS_FATAL ANY)
