# SPDX-License-Identifier: GPL-3.0-or-later
# quarn_add_plugin(<target> <file name> SOURCES <files...>)
# A data-source plug-in: a module whose file name begins with "libQuarnDs".
# The registry looks for plug-ins below the running program's folder, so the
# build puts them beside the programs and the install into the programs'
# folder.
function(quarn_add_plugin target name)
  cmake_parse_arguments(P "" "" "SOURCES" ${ARGN})
  string(FIND "${name}" "libQuarnDs" prefix)
  if(NOT prefix EQUAL 0)
    message(FATAL_ERROR "quarn_add_plugin: ${name} does not begin with libQuarnDs, the registry would not load it")
  endif()
  add_library(${target} MODULE ${P_SOURCES})
  target_link_libraries(${target} PRIVATE Quarn2D quarn_options)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${QUARN_BIN_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
