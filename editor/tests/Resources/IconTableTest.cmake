# SPDX-License-Identifier: GPL-3.0-or-later
# The icon table's generator on small tables (cmake -P, MODULE and WORK set).
# CASE "rows": a comment and a blank line are skipped, a repeated name keeps
# its first row, the resource file lists every name once in table order.
# CASE "bad": a token the generator does not know stops the configure step.
cmake_minimum_required(VERSION 3.25)
include(${MODULE})
file(REMOVE_RECURSE ${WORK})

if(CASE STREQUAL "bad")
  file(WRITE ${WORK}/table "iconA #ff0000 rect:1,1,2,2 square:1,1\n")
  quarn_generate_icons(${WORK}/table ${WORK}/icons qrc)
  return()
endif()

file(WRITE ${WORK}/table
  "# A comment line\n"
  "iconB #ff0000 rect:1,1,2,2,1 path:M1,1L5,5\n"
  "\n"
  "  iconA circle:5,5,3\n"
  "iconB #00ff00 ring:1,1,1\n")
quarn_generate_icons(${WORK}/table ${WORK}/icons qrc)

file(READ ${qrc} text)
string(REGEX MATCHALL "<file>[^<]*</file>" files "${text}")
if(NOT files STREQUAL "<file>iconB.svg</file>;<file>iconA.svg</file>")
  message(FATAL_ERROR "resource file lists: ${files}")
endif()
file(READ ${WORK}/icons/iconB.svg b)
if(NOT b MATCHES "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\" rx=\"1\" fill=\"#ff0000\"/>"
   OR NOT b MATCHES "<path d=\"M1 1L5 5\" fill=\"none\" stroke=\"#ff0000\""
   OR b MATCHES "#00ff00")
  message(FATAL_ERROR "iconB.svg is not drawn from its first row:\n${b}")
endif()
file(READ ${WORK}/icons/iconA.svg a)
if(NOT a MATCHES "width=\"24\" height=\"24\" viewBox=\"0 0 24 24\"" OR NOT a MATCHES "fill=\"#404040\"")
  message(FATAL_ERROR "iconA.svg:\n${a}")
endif()
file(GLOB made ${WORK}/icons/*.svg)
list(LENGTH made count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "${count} icons made")
endif()
