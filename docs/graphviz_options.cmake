# What `cmake --graphviz` draws for docs/architecture.svg: the project's own
# libraries and programs, without the targets that carry only build flags
# (the warnings, the programs' link options) and the system libraries (the
# tree is configured without tests and benchmarks).
set(GRAPHVIZ_GRAPH_NAME "quillpost")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^qp_warnings$;^qp_program$")
