#!/usr/bin/env python3
"""Draws the notice list's picture for an empty list, RGBA, into the employer sub-application's Images
folder: "notice_empty.png" (120x96, a grey sheet with three text lines over a light tray). Run once after
a change; the PNG is committed."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "kit"))
from make_mark_strips import write_png  # noqa: E402

SAMPLES = 4
LINE = (0xC8, 0xCD, 0xD6)
SHEET = (0xF4, 0xF6, 0xF9)
TRAY = (0xE3, 0xE8, 0xEF)
WIDTH, HEIGHT = 120, 96


def inside_rounded(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def shade(x, y):
    if inside_rounded(x, y, 14, 66, 106, 88, 6):
        return TRAY
    if inside_rounded(x, y, 32, 8, 88, 76, 4):
        if not inside_rounded(x, y, 34, 10, 86, 74, 3):
            return LINE
        for top, right in ((22, 76), (34, 76), (46, 64)):
            if top <= y <= top + 3 and 42 <= x <= right:
                return LINE
        return SHEET
    return None


def sampled():
    rows = []
    for py in range(HEIGHT):
        row = bytearray([0])
        for px in range(WIDTH):
            hits = [shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for sy in range(SAMPLES) for sx in range(SAMPLES)]
            colours = [h for h in hits if h]
            alpha = len(colours) / len(hits)
            colour = tuple(round(sum(c[i] for c in colours) / len(colours)) for i in range(3)) if colours else (0, 0, 0)
            row += bytes(colour) + bytes([round(255 * alpha)])
        rows.append(bytes(row))
    return rows


if __name__ == "__main__":
    images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mirex", "Images")
    write_png(os.path.join(images, "notice_empty.png"), sampled())
