# SPDX-License-Identifier: GPL-3.0-or-later
# quarn_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                [RUN_SERIAL])
# One executable per test area, linked against the library target and
# registered with CTest. RUN_SERIAL keeps CTest from running anything beside
# its tests (tests that start programs whose windows load the X server). Discovery runs at test time, under the test
# command's virtual X server, so building never needs a display.
function(quarn_add_test name)
  cmake_parse_arguments(T "RUN_SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main quarn_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUARN_BIN_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${QUARN_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABELS}" RUN_SERIAL ${T_RUN_SERIAL})
endfunction()

# Every <dir>/<Area>Test.cpp becomes its own executable; an <Area>GlTest.cpp
# also gets the OpenGL test context (quarn_gltest) and the label "gl".
function(quarn_add_area_tests dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(name MATCHES "GlTest$")
      quarn_add_test(${name} SOURCES ${src} LIBS ${T_LIBS} quarn_gltest LABELS gl)
    else()
      quarn_add_test(${name} SOURCES ${src} LIBS ${T_LIBS})
    endif()
  endforeach()
endfunction()
