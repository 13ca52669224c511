#pragma once
// JPEG files put together marker by marker, so that what they claim and hold is known without the code
// under test. Every table is the smallest there is: one quantiser of 1s, and Huffman tables of one code,
// "0", for difference 0 (DC) and for the end of the block (AC), so that a block of one grey level is two
// bits in a single-scan file and one bit in each scan of a multi-scan file.

#include <cstdint>
#include <string>

namespace vcl::testing {

inline std::string JpegSegment(uint8_t marker, const std::string& body) {
  const size_t length = body.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)} +
         body;
}

inline std::string Big16(int value) { return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)}; }

// SOI, the tables and the frame header of a grey (1 component) or colour (3 components, no subsampling)
// image; marker 0xC0 is a single-scan file, 0xC2 a multi-scan (progressive) one.
inline std::string JpegHead(uint8_t frameMarker, int width, int height, int components = 1) {
  std::string frame = std::string(1, '\x08') + Big16(height) + Big16(width) + static_cast<char>(components);
  for (int c = 1; c <= components; ++c) frame += std::string{static_cast<char>(c), '\x11', '\x00'};
  const std::string oneCode = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
  return std::string("\xFF\xD8", 2) + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
         JpegSegment(frameMarker, frame) + JpegSegment(0xC4, std::string(1, '\x00') + oneCode) +
         JpegSegment(0xC4, std::string(1, '\x10') + oneCode);
}

// A scan header of one component (1) over coefficients first..last with the successive-approximation
// bits high and low.
inline std::string JpegScan(int first, int last, int high, int low) {
  return JpegSegment(0xDA, std::string{'\x01', '\x01', '\x00', static_cast<char>(first), static_cast<char>(last),
                                       static_cast<char>(high << 4 | low)});
}

inline const std::string kJpegEnd("\xFF\xD9", 2);

// A complete single-scan grey image of width x height (multiples of 8), all one grey level; blocks are
// two bits each, so `codedBytes` of the blocks/4 bytes are written (fewer makes a damaged file).
inline std::string GreyJpeg(int width, int height, size_t codedBytes = SIZE_MAX) {
  const size_t blocks = static_cast<size_t>(width / 8) * static_cast<size_t>(height / 8);
  const size_t bytes = std::min((blocks + 3) / 4, codedBytes);
  return JpegHead(0xC0, width, height) + JpegScan(0, 63, 0, 0) + std::string(bytes, '\0') + kJpegEnd;
}

// A multi-scan grey image of one block: the DC scan, then `acScans` scans over the AC coefficients 1, 2, ...
// in turn, each coefficient first with one bit of approximation and then refined, as encoders may write it.
inline std::string ProgressiveGreyJpeg(int acScans) {
  std::string file = JpegHead(0xC2, 8, 8) + JpegScan(0, 0, 0, 0) + "\x7F";
  for (int scan = 0; scan < acScans; ++scan) {
    const int coefficient = 1 + scan / 2;
    const bool refining = scan % 2 == 1;
    file += JpegScan(coefficient, coefficient, refining ? 1 : 0, refining ? 0 : 1) + "\x7F";
  }
  return file + kJpegEnd;
}

}  // namespace vcl::testing
