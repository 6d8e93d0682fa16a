#!/usr/bin/env python3
"""Writes Morvala's icon (a white M on a coloured square, 32x32, 32-bit) as an .ico file.

The files are committed; this script only documents how they were made:
    python3 tools/make_icon.py data/icons/XXX_XXXv14r28.ico            (blue: the program's own)
    python3 tools/make_icon.py data/icons/BOS_DEUv14r28.ico 1e8a4a     (green: Bosnian-German)
"""
import struct
import sys

SIZE = 32
BLUE = (0x8a, 0x4a, 0x1e, 0xff)   # BGRA
COLOUR = BLUE
WHITE = (0xff, 0xff, 0xff, 0xff)
CLEAR = (0, 0, 0, 0)


def pixel(x, y):
    # rounded square
    r = 5
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return CLEAR
    # an M: two legs and two diagonals meeting in the middle
    if 7 <= y <= 24:
        if 7 <= x <= 10 or 21 <= x <= 24:
            return WHITE
        t = y - 7
        if t <= 10 and (abs(x - (9 + t * 0.65)) < 1.6 or abs(x - (22 - t * 0.65)) < 1.6):
            return WHITE
    return COLOUR


def main(path):
    rows = []
    for y in reversed(range(SIZE)):          # bottom-up, as BMP wants
        rows.append(b"".join(bytes(pixel(x, y)) for x in range(SIZE)))
    xor = b"".join(rows)
    and_mask = b"\x00" * (4 * SIZE)          # 32 bits per row, all opaque (alpha decides)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    if len(sys.argv) > 2:
        rgb = bytes.fromhex(sys.argv[2])
        COLOUR = (rgb[2], rgb[1], rgb[0], 0xff)
    main(sys.argv[1])
