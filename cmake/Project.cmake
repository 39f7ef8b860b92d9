# Shared build settings for every target of the project.
add_library(qp_warnings INTERFACE)
target_compile_options(qp_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
  -Wconversion -Wsign-conversion -Wdouble-promotion -Wformat=2)
if(QP_WERROR)
  target_compile_options(qp_warnings INTERFACE -Werror)
endif()

# The host a build is for: each host-specific idea has a sibling source per
# host (file_posix.cpp, file_win32.cpp), and the build picks QP_HOST's.
if(WIN32)
  set(QP_HOST win32)
elseif(EMSCRIPTEN)
  # The browser: emscripten's C library is a POSIX one over its in-memory file
  # system, so an idea without a *_web.cpp sibling takes its *_posix.cpp.
  set(QP_HOST web)
else()
  set(QP_HOST posix)
endif()

# The sources as listed, with a missing *_web.cpp taken as its *_posix.cpp.
function(qp_host_sources out)
  set(sources)
  foreach(source ${ARGN})
    if(QP_HOST STREQUAL "web" AND source MATCHES "_web\\.cpp$"
       AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      string(REGEX REPLACE "_web\\.cpp$" "_posix.cpp" source ${source})
    endif()
    list(APPEND sources ${source})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# qp_library(name SOURCES ... DEPS ...): a static library of the folder that
# declares it. It exposes that folder alone, under its path from the top of the
# tree ("reader/main_record.h"): build/include/<name>/<folder> is a link to it.
# A file can then include only from its own folder and from the libraries its
# library links, so an include from a higher layer or an unlinked sibling does
# not compile. tests/layering checks the order of the layers themselves.
function(qp_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  qp_host_sources(ARG_SOURCES ${ARG_SOURCES})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE qp_warnings)
  set_property(GLOBAL APPEND PROPERTY QP_LIBRARIES ${name})
endfunction()

# qp_test(name SOURCES ... DEPS ...): one GoogleTest binary, registered with CTest.
function(qp_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET GTest::gtest)
    find_package(GTest REQUIRED)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main qp_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)

# Linked into every program, and into the benchmark floor that stands for
# one. With GCC on a POSIX host the C++ runtime is linked in. A program then
# starts without the dynamic loader relocating and binding libstdc++, which
# costs about 1 ms of every run (kwinfo on the sample installation: 1.9 ms
# against 2.9). The sanitized tree keeps the shared runtime, whose allocator
# the sanitizers replace, and so does the Debian package
# (QP_STATIC_RUNTIME=OFF): there the system's shared runtime is the rule, so
# that its security updates reach the programs. The Windows toolchain links
# everything in already.
option(QP_STATIC_RUNTIME "Link the C++ runtime into the programs (GCC, POSIX hosts)" ON)
add_library(qp_program INTERFACE)
if(QP_STATIC_RUNTIME AND QP_HOST STREQUAL "posix" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT QP_SANITIZE)
  target_link_options(qp_program INTERFACE -static-libstdc++ -static-libgcc)
endif()
