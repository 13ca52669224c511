#include "qr/qr_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace {

using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;

// The bitmap read from its bytes here, apart from the code that wrote it: 24-bit, uncompressed, rows bottom
// up and padded to 4 bytes. Pixels are 0 (black), 1 (white) or 2 (any other colour), top row first.
struct Modules {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

Modules ReadBitmap(const std::string& bmp) {
  Modules result;
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Little(bmp, 28, 2), 24u) << "bits per pixel";
  EXPECT_EQ(Little(bmp, 30, 4), 0u) << "compression";
  const uint32_t offset = Little(bmp, 10, 4);
  result.width = static_cast<int>(Little(bmp, 18, 4));
  result.height = static_cast<int>(Little(bmp, 22, 4));
  const size_t stride = (static_cast<size_t>(result.width) * 3 + 3) / 4 * 4;
  EXPECT_EQ(bmp.size(), offset + stride * result.height);
  for (int y = 0; y < result.height; ++y) {
    const size_t row = offset + stride * (result.height - 1 - y);
    for (int x = 0; x < result.width; ++x) {
      const std::string bgr = bmp.substr(row + 3 * x, 3);
      result.pixels.push_back(bgr == std::string(3, '\0') ? 0 : bgr == std::string(3, '\xFF') ? 1 : 2);
    }
  }
  return result;
}

// What zbarimg reads from the modules drawn 8 pixels each, with more white around them than the code's own
// quiet zone, since the reader wants room to find the symbol.
std::string ZbarText(const Modules& modules, const std::string& folder) {
  constexpr int kScale = 8;
  constexpr int kMargin = 4;
  const int side = (modules.width + 2 * kMargin) * kScale;
  std::string pgm = "P5 " + std::to_string(side) + " " + std::to_string(side) + " 255\n";
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int mx = x / kScale - kMargin;
      const int my = y / kScale - kMargin;
      const bool inside = mx >= 0 && my >= 0 && mx < modules.width && my < modules.height;
      pgm += inside && modules.At(mx, my) == 0 ? '\0' : '\xFF';
    }
  }
  const std::string path = folder + "/code.pgm";
  rtl::testing::WriteBytes(path, pgm);
  // Only the decoded text: the tool's complaints about a missing desktop bus go elsewhere.
  auto result = RunCommand("(zbarimg --raw -q " + ShellQuote(path) + " 2>/dev/null)");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  if (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
  return result.output;
}

TEST(QrCodeTest, BitmapHasOnePixelPerModuleAQuietZoneOfOneAndReadsBack) {
  rtl::testing::TempFolder folder;
  const std::vector<std::string> texts = {
      "https://check.example.invalid/wszm,370000,437016250100012345,91370100MA3C12345X,12345.60,null",
      "012345678901234567890123456789",
      "CERTIFICATE 2025-01 $12.50",
      "完税证明,4403,中文",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    std::string bmp, error;
    ASSERT_TRUE(qr::EncodeQrCodeBmp(text, bmp, error)) << error;
    const Modules modules = ReadBitmap(bmp);
    ASSERT_EQ(modules.width, modules.height);
    // A symbol has 21, 25, 29 … modules a side: the bitmap adds one module of quiet zone on each side.
    const int symbol = modules.width - 2;
    EXPECT_GE(symbol, 21);
    EXPECT_EQ((symbol - 21) % 4, 0) << "width " << modules.width;
    for (int i = 0; i < modules.width; ++i) {
      EXPECT_EQ(modules.At(i, 0), 1);
      EXPECT_EQ(modules.At(i, modules.height - 1), 1);
      EXPECT_EQ(modules.At(0, i), 1);
      EXPECT_EQ(modules.At(modules.width - 1, i), 1);
    }
    // The finder pattern's dark corner sits right inside the quiet zone, one pixel per module.
    EXPECT_EQ(modules.At(1, 1), 0);
    EXPECT_EQ(modules.At(7, 1), 0);
    EXPECT_EQ(modules.At(8, 1), 1);
    for (int pixel : modules.pixels) ASSERT_NE(pixel, 2) << "only pure black and white";
    EXPECT_EQ(ZbarText(modules, folder.Path()), text);
  }
}

TEST(QrCodeTest, ModeFollowsTheText) {
  // 40 digits fit the smallest symbol (21 modules) only in numeric mode; as bytes they need 29 modules.
  const std::string digits(40, '7');
  std::string bmp, error;
  ASSERT_TRUE(qr::EncodeQrCodeBmp(digits, bmp, error)) << error;
  EXPECT_EQ(ReadBitmap(bmp).width, 21 + 2);
  ASSERT_TRUE(qr::EncodeQrCodeBmp(std::string(40, 'x'), bmp, error)) << error;
  EXPECT_EQ(ReadBitmap(bmp).width, 29 + 2);
}

TEST(QrCodeTest, TextThatCannotBeEncodedFailsWithAReason) {
  for (const std::string& text : {std::string(), std::string(4000, 'x')}) {
    std::string bmp = "old", error;
    EXPECT_FALSE(qr::EncodeQrCodeBmp(text, bmp, error)) << text.size();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(bmp, "old");
  }
}

}  // namespace
