/*
 * Tests the Base64 decoder by its result code and by the bytes it leaves behind, since a fault
 * keeps what was decoded before it. ExpectCases runs a table of texts through one decoder, first
 * with input filtering on, as by default, and then with it off. The last test checks the two
 * static helpers on their own.
 */
#include "carravel/transport/base64_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace carravel {
namespace {

struct Case {
  std::string text;
  Base64Result code;
  std::string bytes;  // what Result holds afterwards, also after a fault
};

void ExpectCases(const TBase64& decoder, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // The old content must be gone after each call, also for empty input and after a fault.
    std::string result = "stale";
    EXPECT_EQ(decoder.Decode(c.text, result), c.code) << c.text;
    EXPECT_EQ(result, c.bytes) << c.text;
  }
}

// Filtering comes before decoding, so "-_-_" is left empty and counts as done. In "QR==" the R
// adds the bits 010001, of which the first two complete the "A" and the other four are dropped.
TEST(Base64DecoderTest, WholeTextsAndFilteredInput) {
  ExpectCases(TBase64(), {
                             {"", kBase64Done, ""},
                             {"\r\n", kBase64Done, ""},
                             {"QUJD", kBase64Done, "ABC"},
                             {"QUI=", kBase64Done, "AB"},
                             {"QQ==", kBase64Done, "A"},
                             {"QR==", kBase64Done, "A"},  // left-over bits of the padded group are ignored
                             {"QU JD", kBase64Done, "ABC"},
                             {"QU\r\nJD", kBase64Done, "ABC"},
                             {"  5Lit5paH\n5a2X\n", kBase64Done, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"},
                             {"+/+/", kBase64Done, "\xFB\xFF\xBF"},
                             {"-_-_", kBase64Done, ""},  // URL-safe characters are filtered away
                         });
}

// The length is checked first, so "QUJ" yields no bytes. A group with a fault can still give its
// first byte: in "QUJDQU=D" the Q and U make an "A" before the padding is found wrong. In
// "QUJDQ=JD" the second character is already bad, so only "ABC" remains.
TEST(Base64DecoderTest, FaultsKeepTheBytesDecodedSoFar) {
  ExpectCases(TBase64(), {
                             {"QUJ", kBase64BadLength, ""},
                             {"QU*D", kBase64BadLength, ""},  // filtered to QUD
                             {"QQ==QUJD", kBase64EarlyPadding, "A"},
                             {"QUI=QUJD", kBase64EarlyPadding, "AB"},
                             {"QQ=A", kBase64BadPadding, "A"},
                             {"Q===", kBase64BadCharacter, ""},
                             {"=QUJ", kBase64BadCharacter, ""},
                             {"QUJDQ=JD", kBase64BadCharacter, "ABC"},
                             {"QUJDQU=D", kBase64BadPadding, "ABCA"},
                             {"QU=DQUJD", kBase64EarlyPadding, "A"},
                         });
}

TEST(Base64DecoderTest, UnfilteredInputStopsAtForeignCharacters) {
  TBase64 decoder;
  decoder.FilterInput = false;
  // Spaces and line breaks now count towards the length: "QU JD" has 5 characters and fails at
  // once, while "QUJDQU J" has 8 and fails only at the space.
  ExpectCases(decoder, {
                           {"QUJD", kBase64Done, "ABC"},
                           {"QU JD", kBase64BadLength, ""},
                           {"QUJDQU J", kBase64BadCharacter, "ABCA"},
                           {"QUJD-_-_", kBase64BadCharacter, "ABC"},
                           {"QUJD\r\n", kBase64BadLength, ""},
                       });
}

TEST(Base64DecoderTest, CharacterValuesAndStrippedTexts) {
  // An expected -1 marks a character that must be refused. '\xC4' is negative where char is
  // signed, so it also covers bytes above 127.
  const std::pair<char, int> values[] = {{'A', 0}, {'Z', 25}, {'a', 26}, {'z', 51}, {'0', 52},
                                         {'9', 61}, {'+', 62}, {'/', 63}, {'=', -1}, {'-', -1},
                                         {'_', -1}, {' ', -1}, {'\n', -1}, {'\xC4', -1}};
  for (const auto& [ch, expected] : values) {
    uint8_t value = 99;
    EXPECT_EQ(TBase64::CharValue(ch, value), expected >= 0) << ch;
    if (expected >= 0) {
      EXPECT_EQ(value, expected) << ch;
    }
  }
  // Padding is kept wherever it stands, so both "=" signs move to the end.
  EXPECT_EQ(TBase64::StripText(" QU\r\nJD=\t-_*\xC4="), "QUJD==");
  EXPECT_EQ(TBase64::StripText("-_"), "");
}

}  // namespace
}  // namespace carravel
