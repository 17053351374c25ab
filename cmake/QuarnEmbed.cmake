# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE_DIR=<dir> -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -P QuarnEmbed.cmake
# Turns every <dir>/<Name>.glsl into `const unsigned char <Name>[]` (the bytes,
# no terminating NUL) and `const unsigned int <Name>_len` in one C++ source.
file(GLOB inputs "${SOURCE_DIR}/*.glsl")
list(SORT inputs)
set(text "// Generated from ${SOURCE_DIR} by QuarnEmbed.cmake; do not edit.\n")
string(APPEND text "// SPDX-License-Identifier: GPL-3.0-or-later\n\nnamespace ${NAMESPACE} {\n")
foreach(input ${inputs})
  get_filename_component(name "${input}" NAME_WE)
  file(READ "${input}" bytes HEX)
  string(LENGTH "${bytes}" digits)
  math(EXPR length "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  string(APPEND text "\nextern const unsigned char ${name}[];\nconst unsigned char ${name}[] = {\n    ${bytes}\n};\n")
  string(APPEND text "extern const unsigned int ${name}_len;\nconst unsigned int ${name}_len = ${length};\n")
endforeach()
string(APPEND text "\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
