#!/usr/bin/env python3
"""Writes the browser run-time stand-in files into a folder: each holds a line of our own naming it and
ends with four bytes chosen so that the file's CRC-32 is the one the run-time check expects."""

import os
import sys
import zlib

# Relative path ("\" separated, as the check names them) and the CRC-32 each file must have.
RUNTIME_FILES = [
    ("cef.pak", 0xD0571B61),
    ("cef_100_percent.pak", 0x45FA0920),
    ("cef_200_percent.pak", 0x8DAD5103),
    ("cef_extensions.pak", 0x1B7C3C6D),
    ("d3dcompiler_43.dll", 0x5201927B),
    ("d3dcompiler_47.dll", 0x404E6648),
    ("devtools_resources.pak", 0x28B4B25C),
    ("icudtl.dat", 0x7EED4272),
    ("libcef.dll", 0x7A6D2BE2),
    ("libEGL.dll", 0x00E2169D),
    ("libGLESv2.dll", 0xEF7C3067),
    ("locales\\en-GB.pak", 0xAC5FAE89),
    ("locales\\en-US.pak", 0x5EDB6AD8),
    ("locales\\zh-CN.pak", 0x6CCE5C81),
    ("natives_blob.bin", 0x5AC01CCF),
    ("PepperFlash\\manifest.json", 0x1C4D86EF),
    ("PepperFlash\\pepflashplayer32_25_0_0_127.dll", 0xAB030E12),
    ("snapshot_blob.bin", 0x2E987513),
    ("widevinecdm.dll", 0xC57F71A1),
    ("widevinecdmadapter.dll", 0xFC472228),
]

POLY = 0xEDB88320


def with_crc(data: bytes, wanted: int) -> bytes:
    """data followed by the four bytes that give it the CRC-32 wanted."""
    state = zlib.crc32(data) ^ 0xFFFFFFFF
    register = wanted ^ 0xFFFFFFFF
    # Runs the reflected register back over 32 bits: what it held once the four bytes were xored in.
    for _ in range(32):
        if register & 0x80000000:
            register = (((register ^ POLY) << 1) | 1) & 0xFFFFFFFF
        else:
            register = (register << 1) & 0xFFFFFFFF
    return data + (register ^ state).to_bytes(4, "little")


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: make_cef_files.py FOLDER", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    for name, crc in RUNTIME_FILES:
        path = os.path.join(folder, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        content = with_crc(f"M7 browser run-time stand-in: {name}\n".encode(), crc)
        assert zlib.crc32(content) == crc, name
        with open(path, "wb") as out:
            out.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
