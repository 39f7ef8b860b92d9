# Which folders of a test tree the build adds, and which hold tests it would
# never build. tests/CMakeLists.txt includes this file; run as a script it
# checks a tree of its own:
#   cmake -DQP_TREE=<folder> [-DQP_EXCLUDE=<a;b/c>] -P test_tree.cmake
# prints "builds: <folders>" or stops with the folders that hold tests and are
# not built.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# A test is a GoogleTest source, an end-to-end script, a fuzz target or a
# CMake script (a check that ctest runs with cmake -P).
set(QP_TEST_FILE_PATTERNS *_test.cpp *_e2e.sh *_fuzz.cpp *.cmake)

# qp_test_folders(<root> <out> [EXCLUDE <folder>...]): sets <out> to every
# folder under <root>, at any depth, that has a CMakeLists.txt, relative to
# <root>, parents before their children. A folder that holds tests but has no
# CMakeLists.txt stops the configure (every such folder is named). An excluded
# folder is not looked into, nor is anything below it.
function(qp_test_folders root out)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(folders "")
  set(unbuilt "")
  set(pending "")
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(child IN LISTS children)
    list(APPEND pending ${child})
  endforeach()
  while(pending)
    list(POP_FRONT pending folder)
    if(NOT IS_DIRECTORY ${root}/${folder} OR IS_SYMLINK ${root}/${folder}
       OR folder IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    if(EXISTS ${root}/${folder}/CMakeLists.txt)
      list(APPEND folders ${folder})
    else()
      set(globs "")
      foreach(pattern IN LISTS QP_TEST_FILE_PATTERNS)
        list(APPEND globs ${root}/${folder}/${pattern})
      endforeach()
      file(GLOB tests ${globs})
      if(tests)
        list(APPEND unbuilt ${folder})
      endif()
    endif()
    # Its sub-folders come next, before the folders after it, so that the
    # list stays in the order of the tree.
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${root} ${root}/${folder}/*)
    list(PREPEND pending ${children})
  endwhile()
  if(unbuilt)
    get_filename_component(shown ${root} NAME)
    list(TRANSFORM unbuilt PREPEND "  ${shown}/")
    list(TRANSFORM unbuilt APPEND " holds tests but no CMakeLists.txt that builds them")
    string(REPLACE ";" "\n" unbuilt "${unbuilt}")
    message(FATAL_ERROR "Test folders the build would leave out:\n${unbuilt}\n"
            "Give each a CMakeLists.txt, or add it to the folders left out on purpose "
            "(with the reason) in tests/CMakeLists.txt.")
  endif()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT QP_TREE)
    message(FATAL_ERROR "usage: cmake -DQP_TREE=<folder> [-DQP_EXCLUDE=<a;b/c>] -P test_tree.cmake")
  endif()
  qp_test_folders(${QP_TREE} folders EXCLUDE ${QP_EXCLUDE})
  string(REPLACE ";" " " folders "${folders}")
  message(STATUS "builds: ${folders}")
endif()
