cmake_minimum_required(VERSION 3.25)
# cmake -DQP_SOURCE=<tree> -DQP_GRAPH=<graph.cmake> -P check_layers.cmake
#
# Reads every #include "..." of the programs' sources (not the tests') and
# fails when a file includes from a layer above its own, from a sibling of
# its own layer, or from a library its library does not link, and when a
# folder declares more than one library. The layers, from
# the bottom up; a folder may include from its own folder and from lower ones:
set(QP_LAYERS
  "platform/dos platform/cli"
  "reader platform/helpfile"
  "platform/pc sample"
  "platform/termcore platform/termrestore platform/headless platform/toolkit"
  "platform/term platform/wincon platform/webcon keyboard"
  "installer/core installer/help"
  "installer/options installer/colours installer/editor"
  "installer/spine"
  "programs/kwinfo programs/kwset programs/kwsample tagutil ansiview"
  "tools/help_compiler tools/screenshots web")

if(NOT QP_SOURCE OR NOT QP_GRAPH)
  message(FATAL_ERROR "usage: cmake -DQP_SOURCE=<tree> -DQP_GRAPH=<graph.cmake> -P check_layers.cmake")
endif()
# QP_GRAPH sets QP_GRAPH_LIBRARIES, and per library QP_FOLDER_<lib> and
# QP_LINKS_<lib> (every library it links, directly or not).
include(${QP_GRAPH})

set(rank 0)
set(known_folders "")
foreach(layer IN LISTS QP_LAYERS)
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "_" key "${folder}")
    set(rank_${key} ${rank})
    list(APPEND known_folders ${folder})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The library of each folder, as this build declares it.
foreach(lib IN LISTS QP_GRAPH_LIBRARIES)
  string(REPLACE "/" "_" key "${QP_FOLDER_${lib}}")
  list(APPEND libs_of_${key} ${lib})
endforeach()

set(problems "")
set(checked 0)
foreach(lib IN LISTS QP_GRAPH_LIBRARIES)
  if(NOT "${QP_FOLDER_${lib}}" IN_LIST known_folders)
    list(APPEND problems "${lib}: its folder ${QP_FOLDER_${lib}} is in no layer")
  endif()
endforeach()
# One library per folder: what a folder's headers belong to is then its name.
foreach(folder IN LISTS known_folders)
  string(REPLACE "/" "_" key "${folder}")
  list(LENGTH libs_of_${key} declared)
  if(declared GREATER 1)
    string(REPLACE ";" ", " names "${libs_of_${key}}")
    list(APPEND problems "${folder}: declares ${names}; one library per folder")
  endif()
endforeach()
foreach(folder IN LISTS known_folders)
  string(REPLACE "/" "_" key "${folder}")
  file(GLOB sources ${QP_SOURCE}/${folder}/*.cpp ${QP_SOURCE}/${folder}/*.h)
  # What the folder's libraries link; a folder this build does not compile
  # (the other host's backend) is held to the layer order alone.
  set(linked "")
  foreach(lib IN LISTS libs_of_${key})
    foreach(dep IN LISTS QP_LINKS_${lib})
      list(APPEND linked ${QP_FOLDER_${dep}})
    endforeach()
  endforeach()
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown ${QP_SOURCE} ${source})
    file(STRINGS ${source} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(from ${header} DIRECTORY)
      math(EXPR checked "${checked} + 1")
      if(from STREQUAL folder)
        continue()
      endif()
      string(REPLACE "/" "_" from_key "${from}")
      if(NOT DEFINED rank_${from_key})
        list(APPEND problems "${shown}: includes ${header}, which is in no layer")
      elseif(NOT rank_${from_key} LESS rank_${key})
        if(rank_${from_key} EQUAL rank_${key})
          list(APPEND problems "${shown}: includes ${header} from ${from}, a sibling on its own layer")
        else()
          list(APPEND problems "${shown}: includes ${header} from ${from}, a higher layer")
        endif()
      elseif(libs_of_${key} AND libs_of_${from_key} AND NOT from IN_LIST linked)
        list(APPEND problems "${shown}: includes ${header} from ${from}, which its library does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

string(REPLACE ";" "\n  " order "${QP_LAYERS}")
if(problems)
  string(REPLACE ";" "\n" shown_problems "${problems}")
  message(FATAL_ERROR "${shown_problems}\nThe layers, from the bottom up:\n  ${order}")
endif()
message(STATUS "${checked} includes follow the layers, from the bottom up:\n  ${order}")
