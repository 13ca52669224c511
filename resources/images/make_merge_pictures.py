#!/usr/bin/env python3
"""Draws the merged company manager's two pictures, RGBA, into the employer sub-application's Images
folder: "merge_loading.png" (32x32, a ring fading round from blue, while the other edition starts) and
"merge_setup.png" (16x16, a white downward arrow in a blue disc, while it installs). Run once after a
change; the PNGs are committed."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "kit"))
from make_mark_strips import write_png  # noqa: E402

SAMPLES = 4
BLUE = (0x42, 0x85, 0xF4)


def sampled(size, shade):
    """Rows of a size x size picture; shade(x, y) gives (rgb, alpha 0..1) or None for a sample point."""
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            alpha, colour = 0.0, (0, 0, 0)
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    hit = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if hit:
                        colour, a = hit
                        alpha += a
            row += bytes(colour) + bytes([round(255 * alpha / SAMPLES ** 2)])
        rows.append(bytes(row))
    return rows


def ring(x, y):
    r = math.hypot(x - 16, y - 16)
    if not 10 <= r <= 14:
        return None
    turn = (math.atan2(y - 16, x - 16) + math.pi) / (2 * math.pi)
    return BLUE, 0.15 + 0.85 * turn


def arrow(x, y):
    if math.hypot(x - 8, y - 8) > 7.5:
        return None
    shaft = abs(x - 8) <= 1.1 and 3.5 <= y <= 9.5
    head = 8.5 <= y <= 12.5 and abs(x - 8) <= 12.5 - y
    return ((255, 255, 255) if shaft or head else BLUE), 1.0


if __name__ == "__main__":
    images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mirex", "Images")
    write_png(os.path.join(images, "merge_loading.png"), sampled(32, ring))
    write_png(os.path.join(images, "merge_setup.png"), sampled(16, arrow))
