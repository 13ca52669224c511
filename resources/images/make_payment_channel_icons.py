#!/usr/bin/env python3
"""Draws the icons of the three payment channels, 32x32 RGBA, into the employer sub-application's
Images folder: "channel_sfxy.png" (a blue agreement sheet with its lines and a tick), "channel_ylzf.png"
(three slanted bank-card bands in red, blue and green) and "channel_yhdpzjk.png" (an orange voucher with a
torn lower edge and its lines). The payment-method choice shows them in its rows and the payment
confirmation beside the chosen channel. Run once after a change; the PNGs are committed."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_merge_pictures import sampled  # noqa: E402
from kit.make_mark_strips import write_png  # noqa: E402

BLUE = (0x42, 0x85, 0xF4)
WHITE = (255, 255, 255)
ORANGE = (0xF5, 0x9A, 0x23)
UNION_BANDS = [(0xE2, 0x18, 0x36), (0x00, 0x44, 0x7C), (0x00, 0x7B, 0x84)]


def inside_round_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) <= radius


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) <= width / 2


def agreement(x, y):
    if not inside_round_rect(x, y, 5, 2, 27, 30, 3):
        return None
    line = any(abs(y - row) <= 0.8 for row in (8, 13)) and 9 <= x <= 23
    tick = near_segment(x, y, (11, 21), (14.5, 24.5), 2.2) or near_segment(x, y, (14.5, 24.5), (21, 17.5), 2.2)
    return (WHITE if line or tick else BLUE), 1.0


def union_bands(x, y):
    for i, colour in enumerate(UNION_BANDS):
        left = 1.5 + i * 8
        # Each band leans right: its left edge moves 4 px over the height.
        shift = (30 - y) * 4 / 26
        if 4 <= y <= 28 and inside_round_rect(x - shift, y, left, 4, left + 8.5, 28, 2):
            return colour, 1.0
    return None


def voucher(x, y):
    tooth = 2 - abs(((x - 4) % 4) - 2)  # a saw edge at the bottom
    if not (4 <= x <= 28 and 3 <= y <= 27 + tooth):
        return None
    if y <= 5 and not inside_round_rect(x, y, 4, 3, 28, 29, 2):
        return None
    line = any(abs(y - row) <= 0.8 for row in (10, 15, 20)) and 8 <= x <= (24 if y < 18 else 18)
    return (WHITE if line else ORANGE), 1.0


if __name__ == "__main__":
    images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mirex", "Images")
    write_png(os.path.join(images, "channel_sfxy.png"), sampled(32, agreement))
    write_png(os.path.join(images, "channel_ylzf.png"), sampled(32, union_bands))
    write_png(os.path.join(images, "channel_yhdpzjk.png"), sampled(32, voucher))
