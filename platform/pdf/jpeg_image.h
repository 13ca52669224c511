#pragma once
// A JPEG file kept as it is, to be embedded in a PDF unchanged, with the facts a PDF needs about it,
// read from the file's markers.

#include <string>

namespace pdf {

struct JpegImage {
  std::string bytes;
  int width = 0;   // pixels
  int height = 0;  // pixels
  int components = 0;  // 1 grey, 3 colour, 4 CMYK
  // Files from Adobe's programs store CMYK inverted and say so with their APP14 marker.
  bool invertedCmyk = false;
};

// Reads the file and its frame header. false with a reason in error for a missing file, a file that is not
// a baseline or progressive JPEG, or one of an unusual colour layout. Never raises.
bool LoadJpegFile(const std::string& path, JpegImage& image, std::string& error);
bool ReadJpeg(std::string bytes, JpegImage& image, std::string& error);

}  // namespace pdf
