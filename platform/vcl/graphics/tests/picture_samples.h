#pragma once
// Test pictures written byte by byte (PNG files made with Python's zlib and struct, bitmaps by hand),
// so that what they hold is known without the code under test.

#include <string>

#include "rtl/tests/test_files.h"

namespace vcl::testing {

// PNG, 3 x 2, 8-bit RGBA. Top row: red, green, blue, opaque. Bottom row: white with alpha 0, black with
// alpha 128, yellow opaque.
inline std::string RgbaPng() {
  return rtl::testing::FromHex(
      "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 03 00 00 00 02 08 06 00 00 00 9D 74 66 "
      "1A 00 00 00 18 49 44 41 54 78 9C 63 F8 CF C0 F0 1F 0C 19 FE 03 49 20 06 82 06 10 13 00 9C FF 0C "
      "75 64 11 6C 5C 00 00 00 00 49 45 4E 44 AE 42 60 82 ");
}

// PNG, 2 x 1, palette (colour type 3): index 0 blue made fully transparent by tRNS, index 1 red.
inline std::string PalettePng() {
  return rtl::testing::FromHex(
      "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 01 08 03 00 00 00 C3 FC 8F "
      "B8 00 00 00 06 50 4C 54 45 00 00 FF FF 00 00 C5 FA 8B D3 00 00 00 01 74 52 4E 53 00 40 E6 D8 66 "
      "00 00 00 0B 49 44 41 54 78 9C 63 60 60 04 00 00 04 00 02 BF 7A 3F 4A 00 00 00 00 49 45 4E 44 AE "
      "42 60 82 ");
}

// PNG, 4 x 2, RGBA: two 2 x 2 cells. Left cell all red; right cell green, its top-left pixel fully
// transparent.
inline std::string TwoCellPng() {
  return rtl::testing::FromHex(
      "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 04 00 00 00 02 08 06 00 00 00 7F A8 7D "
      "63 00 00 00 17 49 44 41 54 78 9C 63 F8 CF C0 F0 1F 84 19 40 E0 3F 18 42 05 A0 10 00 DD 44 0D F3 "
      "7E 7A 23 2A 00 00 00 00 49 45 4E 44 AE 42 60 82 ");
}

// BMP, 2 x 2, 24 bits, bottom row first: top row red, green; bottom row blue, white. Rows are padded
// to 8 bytes.
inline std::string Bmp24() {
  return rtl::testing::FromHex(
      "42 4D 46 00 00 00 00 00 00 00 36 00 00 00 "                    // "BM", size 70, offset 54
      "28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 "  // 40-byte header, 2 x 2, 24 bits
      "10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // 16 bytes of pixels
      "FF 00 00 FF FF FF 00 00 "                                      // bottom row: blue, white
      "00 00 FF 00 FF 00 00 00 ");                                    // top row: red, green
}

// BMP, 2 x 1, 32 bits, top row first (negative height): (R 10, G 20, B 30, A 80), then red with alpha 0.
inline std::string Bmp32() {
  return rtl::testing::FromHex(
      "42 4D 3E 00 00 00 00 00 00 00 36 00 00 00 "
      "28 00 00 00 02 00 00 00 FF FF FF FF 01 00 20 00 00 00 00 00 "
      "08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "30 20 10 80 00 00 FF 00 ");
}

// BMP, 2 x 1, 8 bits with a two-colour palette (0 blue, 1 red): red, blue.
inline std::string Bmp8() {
  return rtl::testing::FromHex(
      "42 4D 42 00 00 00 00 00 00 00 3E 00 00 00 "
      "28 00 00 00 02 00 00 00 01 00 00 00 01 00 08 00 00 00 00 00 "
      "04 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 "
      "FF 00 00 00 00 00 FF 00 "  // palette
      "01 00 00 00 ");
}

}  // namespace vcl::testing
