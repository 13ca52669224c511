/*
 * Converts between the bytes of a ".bmp" file and a BmpImage holding 0xAARRGGBB pixels, top row
 * first. Reading checks the signature, parses the header and palette into a Header, confirms that
 * the pixel data is present and then decodes pixel by pixel; ByteReader checks the range of each
 * read, and bad input ends in EInvalidGraphic. Writing produces uncompressed 24- or 32-bit files
 * with a 40-byte info header. Both directions share RowStride, so they agree on the row padding.
 */
#include "vcl/graphics/bmp_format.h"

#include <bit>
#include <cstdlib>

#include "vcl/graphics/picture_limits.h"

namespace vcl {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
[[noreturn]] void Fail(const std::string& why) { throw EInvalidGraphic("Invalid bitmap: " + why); }

// Little-endian reads that fail cleanly past the end of the bytes.
class ByteReader {
public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  uint32_t U32(size_t at) const { return Unsigned(at, 4); }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(Unsigned(at, 2)); }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  uint8_t U8(size_t at) const { return static_cast<uint8_t>(Unsigned(at, 1)); }
  void Require(size_t at, size_t count) const {
    // Comparing by subtraction avoids an overflow in at + count. With 10 bytes, at 8 and count 4,
    // 2 bytes remain and the read fails.
    if (at > bytes_.size() || bytes_.size() - at < count) Fail("the file is truncated");
  }

private:
  uint32_t Unsigned(size_t at, size_t count) const {
    Require(at, count);
    uint32_t value = 0;
    // Goes from the last byte to the first, so the first ends up lowest: 28 00 00 00 (hex) gives
    // 40.
    for (size_t i = count; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
    return value;
  }

  std::string_view bytes_;
};

struct Header {
  int width = 0;
  int height = 0;
  bool bottomUp = true;
  int bitCount = 0;
  uint32_t compression = kBiRgb;
  // These defaults serve uncompressed 32-bit files, whose fourth byte is therefore read as alpha.
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // red, green, blue, alpha
  std::vector<uint32_t> palette;                                         // opaque 0xFFRRGGBB
  size_t pixelOffset = 0;
};

std::vector<uint32_t> ReadPalette(const ByteReader& in, size_t at, uint32_t count, size_t entrySize) {
  std::vector<uint32_t> palette(count);
  in.Require(at, count * entrySize);
  for (uint32_t i = 0; i < count; ++i) {
    size_t entry = at + i * entrySize;
    // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
    palette[i] = 0xFF000000u | uint32_t{in.U8(entry + 2)} << 16 | uint32_t{in.U8(entry + 1)} << 8 | in.U8(entry);
  }
  return palette;
}

Header ReadHeader(const ByteReader& in, PictureCap cap) {
  Header h;
  uint32_t infoSize = in.U32(kFileHeaderSize);
  size_t info = kFileHeaderSize;
  size_t afterInfo = info + infoSize;
  size_t paletteEntrySize = 4;
  int64_t rawHeight = 0;
  // The short header has unsigned 16-bit sizes and 3-byte palette entries, and no compression
  // field, so the default of none stands.
  if (infoSize == kCoreHeaderSize) {
    h.width = in.U16(info + 4);
    rawHeight = in.U16(info + 6);
    h.bitCount = in.U16(info + 10);
    paletteEntrySize = 3;
  } else if (infoSize >= kInfoHeaderSize) {
    h.width = in.I32(info + 4);
    rawHeight = in.I32(info + 8);
    h.bitCount = in.U16(info + 14);
    h.compression = in.U32(info + 16);
    if (h.compression == kBiBitfields) {
      // A 40-byte header is followed by the three colour masks; larger headers hold them (and alpha).
      size_t maskAt = info + kInfoHeaderSize;
      for (int i = 0; i < 3; ++i) h.masks[i] = in.U32(maskAt + 4 * i);
      // A zero alpha mask makes Channel return 255, so files without an alpha mask come out
      // opaque.
      h.masks[3] = infoSize >= 56 ? in.U32(maskAt + 12) : 0;
      if (infoSize == kInfoHeaderSize) afterInfo += 12;
    }
  } else {
    Fail("unknown header size " + std::to_string(infoSize));
  }
  if (h.compression != kBiRgb && !(h.compression == kBiBitfields && h.bitCount == 32)) {
    Fail("compressed bitmaps are not supported");
  }
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32) {
    Fail(std::to_string(h.bitCount) + " bits per pixel are not supported");
  }
  // A negative height means that the top row is stored first.
  h.bottomUp = rawHeight > 0;
  h.height = static_cast<int>(std::llabs(rawHeight));
  // Must come before ReadBmp computes offsets and allocates pixels from these sizes.
  CheckPictureSize("bitmap", h.width, h.height, cap);
  if (h.bitCount <= 8) {
    uint32_t used = infoSize >= kInfoHeaderSize ? in.U32(info + 32) : 0;
    // Zero or an impossible count means a full palette. At 4 bits, 0 or 20 gives 16 entries, while
    // 5 gives 5, and ReadPixel then rejects indexes from 5 up.
    uint32_t count = used == 0 || used > (1u << h.bitCount) ? 1u << h.bitCount : used;
    h.palette = ReadPalette(in, afterInfo, count, paletteEntrySize);
  }
  h.pixelOffset = in.U32(10);
  return h;
}

// The bits of value under mask, scaled to 0..255; 255 for an empty mask.
uint32_t Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 255;
  uint32_t bits = (value & mask) >> std::countr_zero(mask);
  int width = std::popcount(mask);
  // Wide channels lose their low bits: 10 bits of 1023 become 1023 >> 2 = 255. Narrow ones are
  // stretched: 16 of 31 in 5 bits becomes 16 * 255 / 31 = 131.
  return width >= 8 ? bits >> (width - 8) : bits * 255 / ((1u << width) - 1);
}

uint32_t ReadPixel(const ByteReader& in, size_t row, int x, const Header& h) {
  switch (h.bitCount) {
    case 32: {
      uint32_t v = in.U32(row + 4 * static_cast<size_t>(x));
      return Channel(v, h.masks[3]) << 24 | Channel(v, h.masks[0]) << 16 | Channel(v, h.masks[1]) << 8 |
             Channel(v, h.masks[2]);
    }
    case 24: {
      size_t at = row + 3 * static_cast<size_t>(x);
      return 0xFF000000u | uint32_t{in.U8(at + 2)} << 16 | uint32_t{in.U8(at + 1)} << 8 | in.U8(at);
    }
    default: {
      int perByte = 8 / h.bitCount;
      uint8_t byte = in.U8(row + static_cast<size_t>(x / perByte));
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0;
      // at 1 bit, x = 0 shifts by 7.
      int shift = 8 - h.bitCount * (x % perByte + 1);
      uint32_t index = (byte >> shift) & ((1u << h.bitCount) - 1);
      if (index >= h.palette.size()) Fail("a colour index outside the palette");
      return h.palette[index];
    }
  }
}

// Rows are padded to a multiple of 4 bytes. Three pixels at 24 bits are 72 bits: (72 + 31) / 32 =
// 3 words, or 12 bytes, of which 9 are used.
size_t RowStride(int width, int bitCount) { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }

void PutU16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

bool LooksLikeBmp(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

BmpImage ReadBmp(std::string_view bytes, PictureCap cap) {
  if (!LooksLikeBmp(bytes)) Fail("the file does not start with BM");
  ByteReader in(bytes);
  Header h = ReadHeader(in, cap);
  size_t stride = RowStride(h.width, h.bitCount);
  // The last row needs only its used bytes, so a file that omits the final padding is still read.
  // For 3x2 at 24 bits this asks for 12 + 9 = 21 bytes.
  in.Require(h.pixelOffset, stride * (h.height - 1) + (static_cast<size_t>(h.width) * h.bitCount + 7) / 8);
  BmpImage image;
  image.width = h.width;
  image.height = h.height;
  image.bitsPerPixel = h.bitCount == 32 ? 32 : 24;
  image.pixels.resize(static_cast<size_t>(h.width) * h.height);
  for (int y = 0; y < h.height; ++y) {
    // Turns the file's row order into top row first: in a bottom-up file of 3 rows, y = 0 reads
    // file row 2.
    int fileRow = h.bottomUp ? h.height - 1 - y : y;
    size_t row = h.pixelOffset + stride * fileRow;
    for (int x = 0; x < h.width; ++x) image.pixels[static_cast<size_t>(y) * h.width + x] = ReadPixel(in, row, x, h);
  }
  return image;
}

std::string WriteBmp(const BmpImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    throw EInvalidGraphicOperation("Cannot write an empty bitmap");
  }
  int bitCount = image.bitsPerPixel == 32 ? 32 : 24;
  size_t stride = RowStride(image.width, bitCount);
  uint32_t imageSize = static_cast<uint32_t>(stride * image.height);
  uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::string out;
  out.reserve(offset + imageSize);
  out += "BM";
  // The size of the whole file: 3x2 at 24 bits gives 54 + 24 = 78.
  PutU32(out, offset + imageSize);
  PutU32(out, 0);
  PutU32(out, offset);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(image.width));
  PutU32(out, static_cast<uint32_t>(image.height));  // positive: bottom row first
  PutU16(out, 1);
  PutU16(out, static_cast<uint32_t>(bitCount));
  // 32-bit files are marked uncompressed as well, without masks; ReadHeader's default masks find
  // the alpha in the fourth byte again.
  PutU32(out, kBiRgb);
  PutU32(out, imageSize);
  for (int i = 0; i < 4; ++i) PutU32(out, 0);  // resolution and palette counts
  for (int y = image.height - 1; y >= 0; --y) {
    size_t rowStart = out.size();
    for (int x = 0; x < image.width; ++x) {
      uint32_t argb = image.At(x, y);
      out += static_cast<char>(argb & 0xFF);
      out += static_cast<char>((argb >> 8) & 0xFF);
      out += static_cast<char>((argb >> 16) & 0xFF);
      if (bitCount == 32) out += static_cast<char>(argb >> 24);
    }
    // Fills the row up to the stride; a 9-byte row gets 3 zero bytes.
    out.append(stride - (out.size() - rowStart), '\0');
  }
  return out;
}

}  // namespace vcl
