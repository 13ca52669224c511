// The tool's inverse of Carravel's string scrambler, read back by the scrambler itself: crafted texts over
// several blocks, bad prefixes and a block of one character.

#include "tools/m7prep/short_string_scrambling.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "carravel/transport/crypto/string_scrambler.h"

namespace carravel {
namespace {

TCryptConstants SettingsConstants() {
  TCryptConstants constants;
  EXPECT_TRUE(ReadCryptConstants(std::string(M7_SOURCE_DIR) + "/resources/config/carravel.ini", constants));
  return constants;
}

m7prep::ScramblerConstants ToolConstants(const TCryptConstants& constants) {
  return {constants.baseKey, constants.multiplier, constants.addend};
}

TEST(ShortStringScramblingTest, LongTextsRunOverSeveralBlocksAndAreCutTo255) {
  std::string clear;
  std::mt19937 random(7);
  for (int i = 0; i < 1000; ++i) clear += static_cast<char>(random() & 0xFF);
  const std::string scrambled = m7prep::ScrambleShortString(clear, ToolConstants(SettingsConstants()), 42);
  // 1002 codes with the prefix: blocks of 400, 400 and 202 codes; the last has 606 digits, 151 groups of 4
  // (3 characters each) and one of 2 digits (2 characters).
  EXPECT_EQ(scrambled.size(), 2 * TCrypt::kBlockLength + 151 * 3 + 2);
  EXPECT_EQ(TCrypt(SettingsConstants()).Decode(scrambled), clear);
  EXPECT_EQ(DecryptShortString(scrambled, SettingsConstants()), clear.substr(0, 255));
}

TEST(ShortStringScramblingTest, OnlyADecimalPrefixFrom10To99IsAccepted) {
  const TCrypt crypt(SettingsConstants());
  for (const std::string decoded : {"09abc", "+5abc", "-5abc", "A5abc", "5 abc", "1", "12", ""}) {
    EXPECT_EQ(crypt.Decode(m7prep::ScrambleCodes(decoded)), "") << decoded;
  }
  for (int prefix : {10, 99}) {
    EXPECT_EQ(crypt.Decode(m7prep::ScrambleShortString("abc", ToolConstants(SettingsConstants()), prefix)), "abc");
  }
  EXPECT_EQ(crypt.Decode(""), "");
}

TEST(ShortStringScramblingTest, A901stCharacterIsABlockOfItsOwn) {
  const TCryptConstants constants = SettingsConstants();
  const std::string clear(398, 'k');  // 400 codes with the prefix: one whole block
  const std::string whole = m7prep::ScrambleShortString(clear, ToolConstants(constants), 55);
  ASSERT_EQ(whole.size(), 900u);
  const TCrypt crypt(constants);
  ASSERT_EQ(crypt.Decode(whole), clear);
  // "5" is the single base-30 digit "5", a piece too short to count; "Z" is two digits that are no number.
  EXPECT_EQ(crypt.Decode(whole + "5"), clear);
  const std::string withZero = crypt.Decode(whole + "Z");
  ASSERT_EQ(withZero.size(), 399u);
  EXPECT_EQ(withZero.substr(0, 398), clear);
}

}  // namespace
}  // namespace carravel
