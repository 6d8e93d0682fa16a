#!/usr/bin/env python3
"""Draws Morvala's icon: a white M on a coloured rounded square.

The .ico files (32x32, 32-bit) are committed and kept in the settings as the program's and the
language pair's icons; this script documents how they were made:
    python3 tools/make_icon.py data/icons/XXX_XXXv14r28.ico            (blue: the program's own)
    python3 tools/make_icon.py data/icons/BOS_DEUv14r28.ico 1e8a4a     (green: Bosnian-German)

The build draws the desktop's icons from the same shape, at each size of the icon theme rather than
scaled up or down from 32 pixels (edges smoothed by sampling every pixel 4 x 4 times):
    python3 tools/make_icon.py --png OUT.png SIZE [RRGGBB]
"""
import struct
import sys
import zlib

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


def write_ico(path):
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


# The same shape as a drawing on a 32 x 32 board, for any size: u and v run from 0 to 32.
def in_square(u, v):
    r = 5.5
    cu = min(max(u, r), 32 - r)
    cv = min(max(v, r), 32 - r)
    return (u - cu) ** 2 + (v - cv) ** 2 <= r * r


def in_m(u, v):
    if not 7 <= v < 25:
        return False
    if 7 <= u < 11 or 21 <= u < 25:
        return True
    t = v - 7.5
    return t <= 10.5 and (abs(u - (9.5 + t * 0.65)) < 1.6 or abs(u - (22.5 - t * 0.65)) < 1.6)


def draw(size, colour_rgb, samples=4):
    """Rows of RGBA bytes, size x size, drawn at that size."""
    step = 32.0 / size
    offsets = [(i + 0.5) / samples for i in range(samples)]
    total = samples * samples
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            square = white = 0
            for oy in offsets:
                v = (y + oy) * step
                for ox in offsets:
                    u = (x + ox) * step
                    if in_square(u, v):
                        square += 1
                        if in_m(u, v):
                            white += 1
            if square == 0:
                row += b"\x00\x00\x00\x00"
                continue
            # White over the colour inside the square; the square's edge is the alpha.
            share = white / square
            row += bytes(round(c + (255 - c) * share) for c in colour_rgb)
            row.append(round(255 * square / total))
        rows.append(bytes(row))
    return rows


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, size, colour_rgb):
    rows = draw(size, colour_rgb)
    raw = b"".join(b"\x00" + row for row in rows)     # filter type 0 on every row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)   # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9)) + \
        png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    args = sys.argv[1:]
    if args and args[0] == "--png":
        if len(args) not in (3, 4):
            sys.exit("usage: make_icon.py --png OUT.png SIZE [RRGGBB]")
        rgb = tuple(bytes.fromhex(args[3])) if len(args) == 4 else (BLUE[2], BLUE[1], BLUE[0])
        write_png(args[1], int(args[2]), rgb)
    else:
        if len(args) > 1:
            rgb = bytes.fromhex(args[1])
            COLOUR = (rgb[2], rgb[1], rgb[0], 0xff)
        write_ico(args[0])
