// Every reader checks the size a picture claims against the cap of its use before it allocates pixels: a
// few bytes that claim a huge image are refused and cost the process next to nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "rtl/memory_stream.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/picture.h"
#include "vcl/graphics/tests/jpeg_samples.h"
#include "vcl/graphics/tests/picture_samples.h"

namespace vcl {
namespace {

using PicturePtr = std::unique_ptr<TPicture, Freer>;

constexpr PictureCap kSmallCap{int64_t{1} << 20};
// What a refused picture may add to the process's peak memory: far below what the claims would take.
constexpr int64_t kRefusalAllowance = int64_t{64} << 20;

std::string Little32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Big32(uint32_t value) {
  std::string bytes;
  for (int i = 3; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// The signature and an IHDR chunk (8-bit RGBA) claiming width x height; nothing after it.
std::string PngHead(uint32_t width, uint32_t height) {
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + Big32(width) + Big32(height) +
         std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// The signature and header of a 3 x 2 PNG, then a chunk claiming `length` bytes that holds none (a text
// chunk, which a reader may drop).
std::string PngChunkClaim(uint32_t length) {
  return testing::RgbaPng().substr(0, 33) + Big32(length) + "zTXt" + "Note" + std::string(4, '\0');
}

// A 24-bit bitmap of width x height (bottom row first) followed by `pixelBytes` zero bytes.
std::string Bmp24(uint32_t width, uint32_t height, size_t pixelBytes) {
  std::string file = "BM" + Little32(static_cast<uint32_t>(54 + pixelBytes)) + Little32(0) + Little32(54);
  file += Little32(40) + Little32(width) + Little32(height) + std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
  return file + std::string(pixelBytes, '\0');
}

std::string GreyJpegClaim(uint8_t frameMarker, int width, int height) {
  return testing::JpegHead(frameMarker, width, height) + testing::JpegScan(0, frameMarker == 0xC0 ? 63 : 0, 0, 0) +
         std::string(16, '\0') + testing::kJpegEnd;
}

// The process's peak memory: resident (what it used) and virtual (what it was given, used or not).
struct PeakMemory {
  int64_t resident = -1;
  int64_t address = -1;
};

PeakMemory PeakMemoryNow() {
  std::ifstream status("/proc/self/status");
  PeakMemory peak;
  std::string key;
  int64_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmHWM:" && status >> kilobytes) peak.resident = kilobytes * 1024;
    if (key == "VmPeak:" && status >> kilobytes) peak.address = kilobytes * 1024;
  }
  return peak;
}

// Runs in a child: exits 0 when the picture was refused as EInvalidGraphic and neither peak grew by the
// allowance; any other exception ends the child by std::terminate.
void ExitAfterLoading(const std::string& bytes, PictureCap cap) {
  PicturePtr picture(vcl::Create<TPicture>());
  rtl::MemoryStream stream(bytes);
  const PeakMemory before = PeakMemoryNow();
  bool refused = false;
  try {
    picture->LoadFromStream(stream, cap);
  } catch (const EInvalidGraphic&) {
    refused = true;
  }
  const PeakMemory after = PeakMemoryNow();
  const int64_t resident = after.resident - before.resident;
  const int64_t address = after.address - before.address;
  std::fprintf(stderr, "%s; the peak memory grew by %lld bytes resident, %lld bytes of address space\n",
               refused ? "refused" : "read", static_cast<long long>(resident), static_cast<long long>(address));
  const bool measured = before.resident > 0 && before.address > 0;
  std::_Exit(refused && measured && resident < kRefusalAllowance && address < kRefusalAllowance ? 0 : 1);
}

TEST(PictureCapTest, AFewBytesClaimingAHugePictureAreRefusedBeforeThePixelsAreAllocated) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* kind;
    std::string bytes;
    PictureCap cap;
  };
  const Case cases[] = {
      {"JPEG past the cap", GreyJpegClaim(0xC0, 8448, 30721), kSmallCap},
      {"multi-scan JPEG past the cap", GreyJpegClaim(0xC2, 8448, 30721), kSmallCap},
      {"multi-scan JPEG past the general cap", GreyJpegClaim(0xC2, 38912, 65119), kGeneralPictureCap},
      {"JPEG wider than a surface", GreyJpegClaim(0xC0, 40000, 8), kGeneralPictureCap},
      {"PNG past the cap", PngHead(8448, 30721), kSmallCap},
      {"PNG past the general cap", PngHead(30000, 30000), kGeneralPictureCap},
      {"PNG chunk claiming 1.8 GiB", PngChunkClaim(0x73000000), kGeneralPictureCap},
      {"bitmap past the cap", Bmp24(8448, 30721, 64), kSmallCap},
      {"bitmap wider than a surface, pixels included", Bmp24(40000, 1, 120000), kGeneralPictureCap},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(ExitAfterLoading(c.bytes, c.cap), ::testing::ExitedWithCode(0), "refused") << c.kind;
  }
}

TEST(PictureCapTest, APictureOfTheCapsSizeIsReadAndOnePixelMoreIsRefused) {
  struct Case {
    const char* kind;
    std::string bytes;
    int width;
    int height;
  };
  const Case cases[] = {
      {"JPEG", testing::GreyJpeg(16, 16), 16, 16},
      {"PNG", testing::RgbaPng(), 3, 2},
      {"bitmap", testing::Bmp24(), 2, 2},
  };
  for (const Case& c : cases) {
    const PictureCap exact{int64_t{c.width} * c.height};
    PicturePtr picture(vcl::Create<TPicture>());
    rtl::MemoryStream fits(c.bytes);
    picture->LoadFromStream(fits, exact);
    EXPECT_EQ(picture->Width(), c.width) << c.kind;
    EXPECT_EQ(picture->Height(), c.height) << c.kind;
    rtl::MemoryStream past(c.bytes);
    try {
      picture->LoadFromStream(past, PictureCap{exact.pixels - 1});
      ADD_FAILURE() << c.kind << " was read past its cap";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << c.kind << ": " << e.what();
    }
    EXPECT_EQ(picture->Width(), c.width) << c.kind << ": the picture read before is kept";
  }
}

}  // namespace
}  // namespace vcl
