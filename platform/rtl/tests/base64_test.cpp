/*
 * Base64 encoding and decoding are checked against tables of texts and expected bytes. The same
 * inputs go through the decoder that returns an optional and the one working in place, while a
 * third, writing to a caller's buffer, is checked for the kind of fault and the bytes written
 * before it. The remaining tests cover skipped characters, encoding in pieces and line breaks.
 */
#include "rtl/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace rtl {
namespace {

struct Vector {
  std::string bytes, text;
};

std::string EveryByte() {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// RFC 4648, section 10, plus bytes outside ASCII (checked with `base64`), and every byte value in order,
// which puts every letter in every place of a group.
const std::vector<Vector> kVectors = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\x00\xFF\xFE\x3E\x3F", 5), "AP/+Pj8="},
    {"\xFB\xFF\xBF", "+/+/"},
    {EveryByte(),
     "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZH"
     "SElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6P"
     "kJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX"
     "2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w=="},
};

TEST(Base64Test, RfcVectorsBothWays) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(Base64Encode(v.bytes), v.text);
    EXPECT_EQ(Base64Decode(v.text), v.bytes) << v.text;
    std::string inPlace = v.text;
    Base64DecodeInPlace(inPlace);
    EXPECT_EQ(inPlace, v.bytes) << v.text;
  }
}

TEST(Base64Test, MalformedTextGivesNothing) {
  const std::vector<std::string> malformed = {
      "Zm9vY",     // 5 characters
      "Zm9",
      "Zm9v\n",
      "Zm9v\nYmFy",
      "Zm*v",
      "Zm=v",
      "Z===",
      "Zm9vYm*y",  // a bad character after a decoded group
      "Zm*vZm9v",  // a bad character before the last group
      "Zm9v!A==",
      "\"Zm9v\"",
      "Zg==Zm9v",  // padding before the end
      "====",
      "Zm9v-_-_",  // the URL-safe alphabet is not Base64's
  };
  for (const std::string& text : malformed) {
    EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    std::string inPlace = text;
    Base64DecodeInPlace(inPlace);
    // In place, a fault leaves an empty string, the same result as for empty input; only the
    // optional tells the two apart.
    EXPECT_EQ(inPlace, "") << text;
  }
}

TEST(Base64Test, LeftOverBitsOfThePaddedGroupAreIgnored) {
  // Q and R are 16 and 17, or 010000 010001. The first eight bits are 01000001, "A", and the last
  // four, 0001, are dropped although they are not zero.
  EXPECT_EQ(Base64Decode("QR=="), "A");
  EXPECT_EQ(Base64Decode("QUJ="), "AB");
}

struct Partial {
  std::string text;
  Base64Fault fault;
  std::string bytes;  // written before the fault
};

// A group's first byte needs two letters. "QUJDQ=JD" fails at the second place of its last group
// and keeps only "ABC", while "QUJDQU=D" has both letters and adds an "A" before the padding
// fault.
TEST(Base64Test, DecodingStopsAtTheFirstFaultKeepingWhatCameBefore) {
  const std::vector<Partial> cases = {
      {"QUJD", Base64Fault::kNone, "ABC"},
      {"QUJ", Base64Fault::kBadLength, ""},
      {"QQ==QUJD", Base64Fault::kEarlyPadding, "A"},
      {"QUI=QUJD", Base64Fault::kEarlyPadding, "AB"},
      {"QQ=A", Base64Fault::kBadPadding, "A"},
      {"Q===", Base64Fault::kBadCharacter, ""},
      {"=QUJ", Base64Fault::kBadCharacter, ""},
      {"QUJDQ=JD", Base64Fault::kBadCharacter, "ABC"},
      {"QUJDQU=D", Base64Fault::kBadPadding, "ABCA"},
      {"QUJDQU J", Base64Fault::kBadCharacter, "ABCA"},
  };
  for (const Partial& c : cases) {
    // As large as the text, which is more than enough: four characters give at most three bytes.
    std::string out(c.text.size(), '\0');
    const Base64Decoded decoded = Base64DecodeTo(c.text, out.data());
    EXPECT_EQ(decoded.fault, c.fault) << c.text;
    // Only the first decoded.size bytes are compared, since the rest of the buffer is not part of
    // the result.
    EXPECT_EQ(out.substr(0, decoded.size), c.bytes) << c.text;
  }
}

TEST(Base64Test, SkippingBlanksOrForeignCharacters) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n", Base64Skip::kBlanks), "foobar");
  EXPECT_EQ(Base64Decode(" Zm9v\tYg== ", Base64Skip::kBlanks), "foob");
  EXPECT_FALSE(Base64Decode("Zm9v-YmFy", Base64Skip::kBlanks).has_value());
  EXPECT_EQ(Base64Decode("Zm9v-_YmFy*", Base64Skip::kForeign), "foobar");
  // Padding is not foreign: both "=" stay, while "-", "_" and the blanks go.
  EXPECT_EQ(Base64Skipped("Q-U_J D\r\n==", Base64Skip::kForeign), "QUJD==");
  EXPECT_EQ(Base64Skipped("Q-U J\tD", Base64Skip::kNothing), "Q-U J\tD");
}

// A text in pieces of whole groups gives the text of the whole.
TEST(Base64Test, EncodedInPiecesAsAWhole) {
  const std::string bytes = "foobar!";
  std::string text(Base64EncodedSize(bytes.size()), '\0');
  // The first piece must be a multiple of three bytes, or padding would land in the middle of the
  // text. Here 3 bytes give 4 characters and the other 4 give 8, filling the 12 reserved.
  char* end = Base64EncodeTo(std::string_view(bytes).substr(0, 3), text.data());
  end = Base64EncodeTo(std::string_view(bytes).substr(3), end);
  EXPECT_EQ(end, text.data() + text.size());
  EXPECT_EQ(text, "Zm9vYmFyIQ==");
}

TEST(Base64Test, LinesEndWithABreakTheLastOneToo) {
  // printf 'foobarfoobar' | base64 -w 8
  EXPECT_EQ(Base64EncodeLines("foobarfoobar", 8), "Zm9vYmFy\nZm9vYmFy\n");
  // The width counts characters of output, so a line of 8 holds 6 bytes and "!" goes to a line of
  // its own.
  EXPECT_EQ(Base64EncodeLines("foobar!", 8), "Zm9vYmFy\nIQ==\n");
  EXPECT_EQ(Base64EncodeLines("", 8), "");
}

}  // namespace
}  // namespace rtl
