# SPDX-License-Identifier: GPL-3.0-or-later
# The product fonts: DejaVu Sans and DejaVu Sans Mono from Debian's
# fonts-dejavu-core and fonts-dejavu-extra, copied into ${QUARN_FONT_DIR} ("../fonts/" seen from the
# programs' and tests' working directory).
set(QUARN_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu TrueType files")
set(QUARN_PRODUCT_FONTS
  DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf
  DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf DejaVuSansMono-Oblique.ttf DejaVuSansMono-BoldOblique.ttf)

set(quarn_font_outputs)
foreach(font ${QUARN_PRODUCT_FONTS})
  if(NOT EXISTS ${QUARN_DEJAVU_DIR}/${font})
    message(FATAL_ERROR "${QUARN_DEJAVU_DIR}/${font} is missing: install fonts-dejavu-core and fonts-dejavu-extra")
  endif()
  add_custom_command(OUTPUT ${QUARN_FONT_DIR}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARN_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUARN_DEJAVU_DIR}/${font} ${QUARN_FONT_DIR}/${font}
    DEPENDS ${QUARN_DEJAVU_DIR}/${font}
    COMMENT "Copying ${font}"
    VERBATIM)
  list(APPEND quarn_font_outputs ${QUARN_FONT_DIR}/${font})
endforeach()
add_custom_target(quarn_fonts ALL DEPENDS ${quarn_font_outputs})
