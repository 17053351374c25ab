# SPDX-License-Identifier: GPL-3.0-or-later
# Seconds after which CTest stops a test and fails it by name: a hang must
# end the run with a failure, not hold it up for ever. The slowest test takes
# about 35 s with sanitizers on a loaded machine; none needs a limit of its own.
set(QUARN_TEST_TIMEOUT 300)

# quarn_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                [ENVIRONMENT <VAR=value...>] [RUN_SERIAL])
# One executable per test area, linked against the library target and
# registered with CTest. Discovery runs at test time, under the test
# command's virtual X server, so building never needs a display.
# RUN_SERIAL keeps CTest from running anything beside its tests (tests that
# start programs whose windows load the X server).
function(quarn_add_test name)
  cmake_parse_arguments(T "RUN_SERIAL" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main quarn_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUARN_BIN_DIR})
  # Only properties that have a value: an empty one would swallow the next name.
  set(properties TIMEOUT ${QUARN_TEST_TIMEOUT})
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  if(T_RUN_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${QUARN_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    # Listing a sanitized test program can take seconds on a loaded machine.
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${properties})
endfunction()

# Every <dir>/<Area>Test.cpp becomes its own executable; an <Area>GlTest.cpp
# also gets the OpenGL test context (quarn_gltest) and the label "gl".
function(quarn_add_area_tests dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(name MATCHES "GlTest$")
      # The leak check stops every thread of the process at exit; with the
      # software renderer's worker threads under load that step itself can
      # fail. Leaks are checked by the tests without a context.
      quarn_add_test(${name} SOURCES ${src} LIBS ${T_LIBS} quarn_gltest LABELS gl
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    else()
      quarn_add_test(${name} SOURCES ${src} LIBS ${T_LIBS})
    endif()
  endforeach()
endfunction()
