#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the editor's start-up picture, Quarn2D_Splash.bmp (534 x 250, 24-bit).
# The left part stays light: the start-up lines are drawn there in black.
import struct
import sys

W, H = 534, 250
LIGHT = (246, 247, 250)
BLUE = (47, 111, 186)
ORANGE = (224, 138, 30)
GREEN = (46, 158, 68)
GREY = (154, 165, 177)


def colour_at(x, y):
    # Shapes on a blue field at the right, drawn back to front.
    if x >= 360:
        if (x - 447) ** 2 + (y - 80) ** 2 <= 42 ** 2:
            return ORANGE
        if 385 <= x <= 455 and 140 <= y <= 210:
            return (255, 255, 255)
        # A triangle pointing up, base on y = 220.
        if 150 <= y <= 220 and abs(x - 480) <= (y - 150) * 0.6:
            return GREEN
        return BLUE
    # A thin rule between the light part and the field.
    if x >= 354:
        return GREY
    return LIGHT


def main(path):
    row_size = (W * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(H - 1, -1, -1):  # bottom row first
        row = bytearray()
        for x in range(W):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


main(sys.argv[1] if len(sys.argv) > 1 else 'Quarn2D_Splash.bmp')
