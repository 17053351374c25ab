# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch folder> -P QuarnInstalledHeaders.cmake
# Installs the library's headers into PREFIX and checks that each one names
# only headers installed beside it, and no GL header: a program builds
# against include/Quarn2D alone, Qt's OpenGL headers included or not.
file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component Devel
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing the headers failed: ${result}")
endif()

set(root ${PREFIX}/include/Quarn2D)
if(NOT EXISTS ${root}/Model/Object.h OR NOT EXISTS ${root}/Render/RenderEngine.h)
  message(FATAL_ERROR "the headers are not in their folders under ${root}")
endif()
file(GLOB_RECURSE headers RELATIVE ${root} ${root}/*)
set(errors)
foreach(header ${headers})
  get_filename_component(folder ${header} DIRECTORY)
  file(STRINGS ${root}/${header} lines REGEX "^#include ")
  foreach(line ${lines})
    if(line MATCHES "^#include \"([^\"]+)\"")
      if(NOT EXISTS ${root}/${folder}/${CMAKE_MATCH_1} AND NOT EXISTS ${root}/${CMAKE_MATCH_1})
        list(APPEND errors "${header} includes \"${CMAKE_MATCH_1}\", which is not installed")
      endif()
    elseif(line MATCHES "^#include <(GL/[^>]+)>")
      list(APPEND errors "${header} includes <${CMAKE_MATCH_1}>")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "${text}")
endif()
