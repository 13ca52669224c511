/*
 * Checks that the bytes start as a JPEG and walks the marker segments to the frame header, which
 * gives the size and component count without decoding a pixel. Loading by path reads the whole
 * file into memory and hands it to the in-memory reader. The caller's image is assigned only once
 * everything has been read, so a failure leaves it as it was.
 */
#include "pdf/jpeg_image.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace pdf {

namespace {

uint8_t At(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

int BigEndian16(const std::string& bytes, size_t at) { return At(bytes, at) << 8 | At(bytes, at + 1); }

// Start-of-frame markers: C0–CF except C4 (Huffman tables), C8 (reserved) and CC (arithmetic tables).
bool IsFrameHeader(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Here length counts the body alone, without the two length bytes.
bool IsAdobeSegment(const std::string& bytes, size_t body, int length) {
  return length >= 12 && bytes.compare(body, 5, "Adobe") == 0;
}

// Walks the segments up to the frame header; the markers before it carry the Adobe note.
bool ReadMarkers(const std::string& bytes, JpegImage& image, std::string& error) {
  if (bytes.size() < 4 || At(bytes, 0) != 0xFF || At(bytes, 1) != 0xD8) {
    error = "not a JPEG file";
    return false;
  }
  bool adobe = false;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (At(bytes, at) != 0xFF) break;
    const uint8_t marker = At(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const int length = BigEndian16(bytes, at + 2);
    const size_t body = at + 4;
    // The length field counts its own two bytes, so less than 2 is malformed. The segment must
    // also end inside the data, which keeps the reads of its body in range.
    if (length < 2 || at + 2 + length > bytes.size()) break;
    if (marker == 0xEE && IsAdobeSegment(bytes, body, length - 2)) adobe = true;
    // A length of 8 leaves six body bytes: one for precision, two for height, two for width and
    // one for the component count.
    if (IsFrameHeader(marker) && length >= 8) {
      if (At(bytes, body) != 8) {
        error = "JPEG: only 8 bits per sample can be embedded";
        return false;
      }
      image.height = BigEndian16(bytes, body + 1);
      image.width = BigEndian16(bytes, body + 3);
      image.components = At(bytes, body + 5);
      image.invertedCmyk = adobe && image.components == 4;
      if (image.width == 0 || image.height == 0 || image.components == 2 || image.components > 4) {
        error = "JPEG: unsupported frame (size or colour components)";
        return false;
      }
      return true;
    }
    // Skips the two marker bytes and the length: a segment at offset 2 with length 16 is followed
    // by one at 20.
    at += 2 + length;
  }
  error = "JPEG: no frame header found";
  return false;
}

}  // namespace

bool ReadJpeg(std::string bytes, JpegImage& image, std::string& error) {
  JpegImage read;
  if (!ReadMarkers(bytes, read, error)) return false;
  read.bytes = std::move(bytes);
  image = std::move(read);
  return true;
}

bool LoadJpegFile(const std::string& path, JpegImage& image, std::string& error) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot open the image file " + path;
      return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!ReadJpeg(bytes.str(), image, error)) {
      error = path + ": " + error;
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
}

}  // namespace pdf
