#!/usr/bin/env python3
"""Draws the captcha page's error picture, "Images\\error.jpg": a light grey 120x40 box with a darker
frame and a cross, written as a baseline greyscale JPEG whose 8x8 blocks are flat (only DC coefficients),
so that no image library is needed. Run once after a change; the JPEG is committed."""

import os
import struct
import sys

WIDTH, HEIGHT = 120, 40
LIGHT, DARK = 240, 170


def block_values():
    cols, rows = WIDTH // 8, HEIGHT // 8
    values = []
    for r in range(rows):
        for c in range(cols):
            frame = r in (0, rows - 1) or c in (0, cols - 1)
            # The cross: the two diagonals of the middle square of blocks.
            mid = (cols - rows) // 2
            cross = mid <= c < mid + rows and (c - mid == r or c - mid == rows - 1 - r)
            values.append(DARK if frame or cross else LIGHT)
    return values


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = self.count = 0

    def flush(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def category(value):
    return abs(value).bit_length()


def main(path):
    # DC table: the twelve categories, four-bit codes 0000..1011. AC table: end of block alone, code "0".
    dc_bits = bytes([0, 0, 0, 12] + [0] * 12)
    dc_vals = bytes(range(12))
    ac_bits = bytes([1] + [0] * 15)
    ac_vals = bytes([0])
    data = Bits()
    previous = 0
    for value in block_values():
        dc = 8 * (value - 128)  # a flat block's DC coefficient, quantised by 1
        diff = dc - previous
        previous = dc
        size = category(diff)
        data.put(size, 4)
        if size:
            data.put(diff if diff > 0 else diff + (1 << size) - 1, size)
        data.put(0, 1)  # end of block
    jpeg = b"\xff\xd8"
    jpeg += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    jpeg += segment(0xDB, b"\x00" + bytes([1] * 64))
    jpeg += segment(0xC0, struct.pack(">BHHB", 8, HEIGHT, WIDTH, 1) + b"\x01\x11\x00")
    jpeg += segment(0xC4, b"\x00" + dc_bits + dc_vals + b"\x10" + ac_bits + ac_vals)
    jpeg += segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    jpeg += data.flush() + b"\xff\xd9"
    with open(path, "wb") as file:
        file.write(jpeg)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "mirex", "Images", "error.jpg"))
