#!/usr/bin/env python3
"""Draws the kit's check-box and radio-button strips: 90x18 RGBA, five 18x18 cells (normal, focused,
hovered, pressed, disabled). Run once after changing a colour; the PNGs beside this script are committed.
Plain Python, so that nothing but the interpreter is needed."""

import math
import os
import struct
import zlib

CELL = 18
CELLS = 5
SAMPLES = 4  # per pixel side, for smooth edges

BLUE = (0x35, 0x74, 0xDB)      # the kit's primary blue
DEEP = (0x2A, 0x5D, 0xB0)      # pressed
GREY = (0xC8, 0xC8, 0xC8)      # normal outline
PALE = (0xE8, 0xE4, 0xE3)      # disabled outline
WHITE = (0xFF, 0xFF, 0xFF)
HOVER = (0xEA, 0xF1, 0xFD)
PRESS = (0xDC, 0xE8, 0xFA)
OFF = (0xF5, 0xF2, 0xF0)       # disabled fill
OFF_MARK = (0xB4, 0xB4, 0xB4)  # disabled mark

# (outline, fill) of the unticked mark per cell, and the colour of a ticked one.
STATES = [(GREY, WHITE), (BLUE, WHITE), (BLUE, HOVER), (DEEP, PRESS), (PALE, OFF)]
TICKED = [BLUE, BLUE, BLUE, DEEP, OFF_MARK]


def rounded_box(x, y):
    """Distance inside the 14x14 box with corner radius 3 at (2, 2) (negative outside)."""
    cx, cy = min(max(x, 5), 13), min(max(y, 5), 13)
    return 3 - math.hypot(x - cx, y - cy) if (x != cx or y != cy) else min(x - 2, 16 - x, y - 2, 16 - y)


def disc(x, y, r):
    return r - math.hypot(x - 9, y - 9)


def on_tick(x, y):
    """Near the tick's two strokes: (5, 9) -> (8, 12) -> (13, 6), 1.8 pixels wide."""
    def seg(ax, ay, bx, by):
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay))
    return min(seg(5, 9, 8, 12), seg(8, 12, 13, 6)) < 0.9


def cell_colour(kind, ticked, state, x, y):
    """RGBA of one sample point of a cell, or None where the cell is transparent."""
    outline, fill = STATES[state]
    mark = TICKED[state]
    if kind == "box":
        d = rounded_box(x, y)
        if d < 0:
            return None
        if ticked:
            return WHITE if on_tick(x, y) else mark
        return outline if d < 1 else fill
    d = disc(x, y, 7)
    if d < 0:
        return None
    if ticked and disc(x, y, 3.5) >= 0:
        return mark
    return (mark if ticked else outline) if d < 1 else fill


def strip(kind, ticked):
    rows = []
    for py in range(CELL):
        row = bytearray([0])  # filter: none
        for px in range(CELL * CELLS):
            state, cx = divmod(px, CELL)
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = cell_colour(kind, ticked, state, cx + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        for i in range(3):
                            acc[i] += c[i]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / SAMPLES ** 2)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    """RGBA rows, each a filter byte and four bytes a pixel."""
    width, height = (len(rows[0]) - 1) // 4, len(rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
                + chunk(b"IEND", b""))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, kind, ticked in [("MulSelect1", "box", False), ("MulSelect2", "box", True),
                               ("SinSelect1", "circle", False), ("SinSelect2", "circle", True)]:
        write_png(os.path.join(here, name + ".png"), strip(kind, ticked))
