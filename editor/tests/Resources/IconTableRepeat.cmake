# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DQUARN_SOURCE_DIR=<source> -DWORK_DIR=<scratch> -P IconTableRepeat.cmake
# Several features add rows for the same icon (iconOk, iconCancel): a
# repeated name must build one icon, drawn by its first row, and one
# resource entry.
cmake_minimum_required(VERSION 3.25)
include(${QUARN_SOURCE_DIR}/cmake/QuarnIcons.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/icons.table
  "iconOk      #2e9e44 rect:2,2,20,20\n"
  "iconOther   #555555 circle:12,12,9\n"
  "# a later feature names the same icon again\n"
  "iconOk      #c8372d circle:12,12,4\n")
quarn_generate_icons(${WORK_DIR}/icons.table ${WORK_DIR}/icons qrc)

file(READ ${qrc} text)
string(REGEX MATCHALL "<file>iconOk\\.svg</file>" entries "${text}")
list(LENGTH entries count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "iconOk is listed ${count} times in ${qrc}:\n${text}")
endif()
if(NOT text MATCHES "<file>iconOther\\.svg</file>")
  message(FATAL_ERROR "the row after the first iconOk is missing:\n${text}")
endif()
file(READ ${WORK_DIR}/icons/iconOk.svg svg)
if(NOT svg MATCHES "#2e9e44" OR svg MATCHES "#c8372d")
  message(FATAL_ERROR "iconOk is not drawn by its first row:\n${svg}")
endif()
message(STATUS "A repeated icon row builds one icon")
