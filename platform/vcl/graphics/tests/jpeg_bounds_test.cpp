// The JPEG reader ends its work within a bound: a multi-scan file of more scans than encoders write, and
// coded data that is damaged or cut short, are refused instead of being decoded with guessed pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/memory_stream.h"
#include "vcl/graphics/jpeg_image.h"
#include "vcl/graphics/tests/jpeg_samples.h"

namespace vcl {
namespace {

// True when the bytes are read as a JPEG image of width x height, false when refused as EInvalidGraphic.
bool Reads(const std::string& bytes, int width, int height) {
  std::unique_ptr<TJPEGImage, Freer> jpeg(vcl::Create<TJPEGImage>());
  rtl::MemoryStream stream(bytes);
  try {
    jpeg->LoadFromStream(stream);
  } catch (const EInvalidGraphic&) {
    return false;
  }
  EXPECT_EQ(jpeg->Width(), width);
  EXPECT_EQ(jpeg->Height(), height);
  return true;
}

TEST(JpegBoundsTest, AMultiScanImageOfTooManyScansIsRefused) {
  EXPECT_TRUE(Reads(testing::ProgressiveGreyJpeg(2), 8, 8));
  EXPECT_TRUE(Reads(testing::ProgressiveGreyJpeg(98), 8, 8)) << "99 scans with the DC scan";
  EXPECT_TRUE(Reads(testing::ProgressiveGreyJpeg(99), 8, 8)) << "100 scans";
  EXPECT_FALSE(Reads(testing::ProgressiveGreyJpeg(100), 8, 8)) << "101 scans";
  EXPECT_FALSE(Reads(testing::ProgressiveGreyJpeg(126), 8, 8));
}

TEST(JpegBoundsTest, DamagedOrCutCodedDataIsRefused) {
  // 64 x 64 is 64 blocks of two bits: 16 coded bytes.
  const std::string whole = testing::GreyJpeg(64, 64);
  struct Case {
    const char* kind;
    std::string bytes;
    bool read;
  };
  const Case cases[] = {
      {"whole", whole, true},
      {"coded data cut short before the end marker", testing::GreyJpeg(64, 64, 2), false},
      {"file cut before the end marker", whole.substr(0, whole.size() - 2), false},
      {"file cut in the coded data", whole.substr(0, whole.size() - 10), false},
      {"a marker in the coded data", whole.substr(0, whole.size() - 10) + "\xFF\xD0" + std::string(8, '\0') +
                                          testing::kJpegEnd,
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(Reads(c.bytes, 64, 64), c.read) << c.kind;
}

}  // namespace
}  // namespace vcl
