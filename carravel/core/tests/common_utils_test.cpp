#include "carravel/core/common_utils.h"
#include "common/common_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "carravel/core/ini_access.h"
#include "carravel/core/utf8_text.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::TCommonUtils;

TEST(CarravelCommonUtilsTest, NullToEmptyOnlyEmptiesTheWordNull) {
  EXPECT_EQ(common::TCommonUtils::NullToEmpty("NULL"), "");
  EXPECT_EQ(common::TCommonUtils::NullToEmpty("null"), "");
  EXPECT_EQ(common::TCommonUtils::NullToEmpty("Null"), "");
  EXPECT_EQ(common::TCommonUtils::NullToEmpty("nulls"), "nulls");
  EXPECT_EQ(common::TCommonUtils::NullToEmpty(" null"), " null");
  EXPECT_EQ(common::TCommonUtils::NullToEmpty("社保"), "社保");
}

TEST(CarravelCommonUtilsTest, HttpDateIsReadAsGmtAndGivenInBeijingTime) {
  // 1994-11-15 16:12:31 is day 34653.675358796... (computed apart from this code).
  const double expected = 34653.0 + (16 * 3600 + 12 * 60 + 31) / 86400.0;
  EXPECT_NEAR(TCommonUtils::ParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT"), expected, 1e-9);
  // Blanks around and between the parts, month in other letter case.
  EXPECT_NEAR(TCommonUtils::ParseHttpDate("  Tue,  15 NOV 1994   08:12:31 GMT "), expected, 1e-9);
  // Past midnight GMT+8 moves to the next day: 2024-01-01 03:00:00.
  EXPECT_NEAR(TCommonUtils::ParseHttpDate("Sun, 31 Dec 2023 19:00:00 GMT"), rtl::EncodeDateTime(2024, 1, 1, 3, 0, 0, 0),
              1e-9);
}

TEST(CarravelCommonUtilsTest, AnUnreadableHttpDateGivesTheLocalTimeUnshifted) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  for (const char* text : {"", "Tue, 15 Foo 1994 08:12:31 GMT", "Tue, 32 Nov 1994 08:12:31 GMT", "15 Nov 1994"}) {
    EXPECT_DOUBLE_EQ(TCommonUtils::ParseHttpDate(text), rtl::VirtualClock::kDefaultStart) << text;
  }
}

TEST(CarravelCommonUtilsTest, DecodeZipBase64UnpacksTextInEitherEncoding) {
  // gzip (mtime 0) of {"dzsphm":"344031250000123456","tzlx_dm":"已缴费"}, made with Python's gzip module:
  // first of its GBK bytes, then of its UTF-8 bytes.
  const std::string expected = R"({"dzsphm":"344031250000123456","tzlx_dm":"已缴费"})";
  EXPECT_EQ(TCommonUtils::DecodeZipBase64(
                "H4sIAAAAAAACA6tWSqkqLsjIVbJSMjYxMTA2NDI1AAJDI2MTUzMlHaWSqpyK+BSQ9KWLe09uv6hUCwAr4iPNMgAAAA==", false),
            expected);
  EXPECT_EQ(TCommonUtils::DecodeZipBase64(
                "H4sIAAAAAAACA6tWSqkqLsjIVbJSMjYxMTA2NDI1AAJDI2MTUzMlHaWSqpyK+BSQ9NPtm57v2fJiy06lWgAEEMxaNQAAAA==", true),
            expected);
  EXPECT_EQ(TCommonUtils::DecodeZipBase64("", true), "");
}

TEST(CarravelCommonUtilsTest, DecodeZipBase64RefusesWhatIsNotPackedText) {
  EXPECT_THROW(TCommonUtils::DecodeZipBase64("not base64!", true), rtl::EConvertError);
  EXPECT_THROW(TCommonUtils::DecodeZipBase64("aGVsbG8=", true), rtl::EConvertError);  // "hello", not gzip
  // The first 20 characters of the packed text above: the member breaks off.
  EXPECT_THROW(TCommonUtils::DecodeZipBase64("H4sIAAAAAAACA6tWSqkq", true), rtl::EConvertError);
  // GBK bytes taken as UTF-8.
  EXPECT_THROW(TCommonUtils::DecodeZipBase64(
                   "H4sIAAAAAAACA6tWSqkqLsjIVbJSMjYxMTA2NDI1AAJDI2MTUzMlHaWSqpyK+BSQ9KWLe09uv6hUCwAr4iPNMgAAAA==", true),
               rtl::EConvertError);
}

TEST(CarravelUtf8TextTest, TrailingZerosAreCutAndBadBytesReplaced) {
  EXPECT_EQ(carravel::UTF8ToWide(std::string("缴费\0\0", 8)), "缴费");
  EXPECT_EQ(carravel::UTF8ToWide(""), "");
  EXPECT_EQ(carravel::UTF8ToWide(std::string("\0", 1)), "");
  // A zero inside the text stays; a stray byte becomes U+FFFD.
  EXPECT_EQ(carravel::UTF8ToWide(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(carravel::UTF8ToWide("a\xB7z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(carravel::WideToUTF8(std::string("社保费\0", 10)), "社保费");
  EXPECT_EQ(carravel::WideToUTF8(""), "");
}

TEST(CarravelIniAccessTest, WritingCreatesTheFolderAndReadingKeepsTheValueWhenItCannotRead) {
  rtl::testing::TempFolder folder;
  const std::string file = folder.Path() + "/AppComs/User/new/jex.ini";
  carravel::WriteIniString(file, "Computer", "COMPGUID", "6F9619FF-8B86-D011-B42D-00C04FC964FF");
  ASSERT_TRUE(std::filesystem::is_regular_file(file));

  std::string value = "before";
  carravel::ReadIniString(file, "Computer", "COMPGUID", value, "none");
  EXPECT_EQ(value, "6F9619FF-8B86-D011-B42D-00C04FC964FF");
  carravel::ReadIniString(file, "Computer", "MAC", value, "none");
  EXPECT_EQ(value, "none");

  // Missing file, empty section or key: the caller's value stands.
  value = "before";
  carravel::ReadIniString(folder.Path() + "/missing.ini", "Computer", "COMPGUID", value, "none");
  carravel::ReadIniString(file, "", "COMPGUID", value, "none");
  carravel::ReadIniString(file, "Computer", "", value, "none");
  EXPECT_EQ(value, "before");

  // Without a key only the folder is made; a write that cannot be done raises nothing.
  carravel::WriteIniString(folder.Path() + "/other/x.ini", "Computer", "", "v");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "/other"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/other/x.ini"));
  std::ofstream(folder.Path() + "/blocker") << "a file, not a folder";
  EXPECT_NO_THROW(carravel::WriteIniString(folder.Path() + "/blocker/x.ini", "Computer", "COMPGUID", "v"));
}

}  // namespace
