#!/usr/bin/env python3
"""Draws the demo's seal picture: 160x160 RGBA, a red ring with a five-pointed star inside, transparent
elsewhere (the tax office's electronic seal as the gateway simulator stamps it). Run once after a change;
the PNG beside this script is committed. Plain Python, so that nothing but the interpreter is needed.
seal.jpg beside it is the same picture laid on white and stored as a baseline JPEG (quality 75, libjpeg),
since PDF pages take a JPEG as it is: the gateway simulator stamps uploaded PDFs with it; made again by hand
after a change here (cairo_image_surface_create_from_png, painted over white, jpeg_write_scanlines)."""

import math
import os
import struct
import zlib

SIZE = 160
SAMPLES = 4  # per pixel side, for smooth edges
RED = (0xD4, 0x1F, 0x26)
OUTER, INNER = 76.0, 68.0  # ring radii
STAR_OUTER, STAR_INNER = 30.0, 12.0


def star_points():
    points = []
    for i in range(10):
        radius = STAR_OUTER if i % 2 == 0 else STAR_INNER
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((radius * math.cos(angle), radius * math.sin(angle)))
    return points


STAR = star_points()


def inside_star(x, y):
    crossings = 0
    for (x1, y1), (x2, y2) in zip(STAR, STAR[1:] + STAR[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossings += 1
    return crossings % 2 == 1


def covered(x, y):
    r = math.hypot(x, y)
    return INNER <= r <= OUTER or inside_star(x, y)


def pixel(px, py):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES - SIZE / 2
            y = py + (sy + 0.5) / SAMPLES - SIZE / 2
            hits += covered(x, y)
    return bytes(RED) + bytes([round(255 * hits / SAMPLES ** 2)])


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "seal.png"), "wb") as out:
    out.write(png(SIZE, SIZE, rows))
