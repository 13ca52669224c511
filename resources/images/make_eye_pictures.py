#!/usr/bin/env python3
"""Draws the password box's two eye pictures, 16x16 RGBA, into the employer sub-application's Images
folder: "pwd_hidden.png" (the eye struck through: the password shows as bullets) and "pwd_shown.png"
(the open eye, while the picture is pressed). Run once after a change; the PNGs are committed."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "kit"))
from make_mark_strips import write_png  # noqa: E402

SIZE = 16
SAMPLES = 4
GREY = (0x99, 0x99, 0x99)


def on_eye(x, y):
    """The almond outline, about 1.2 pixels wide, and the pupil."""
    if math.hypot(x - 8, y - 8) <= 2.3:
        return True
    half = 7.2
    if abs(x - 8) >= half:
        return False
    lid = 4.6 * math.sqrt(1 - ((x - 8) / half) ** 2)
    return abs(abs(y - 8) - lid) <= 0.6


def on_stroke(x, y):
    """The stroke from the lower left to the upper right corner."""
    ax, ay, bx, by = 2.5, 13.5, 13.5, 2.5
    t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)) <= 0.7


def picture(struck):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                    hits += on_eye(x, y) or (struck and on_stroke(x, y))
            row += bytes(GREY) + bytes([round(255 * hits / SAMPLES ** 2)])
        rows.append(bytes(row))
    return rows


if __name__ == "__main__":
    images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mirex", "Images")
    write_png(os.path.join(images, "pwd_hidden.png"), picture(True))
    write_png(os.path.join(images, "pwd_shown.png"), picture(False))
