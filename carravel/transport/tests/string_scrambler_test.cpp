#include "carravel/transport/string_scrambler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rtl/encoding.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "short_string_scrambling.h"  // tools/m7prep: the inverse, which crafts decoded forms

namespace carravel {
namespace {

using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;

const std::string kSettingsFile = std::string(M7_SOURCE_DIR) + "/resources/config/carravel.ini";

TCryptConstants SettingsConstants() {
  TCryptConstants constants;
  EXPECT_TRUE(ReadCryptConstants(kSettingsFile, constants));
  return constants;
}

m7prep::ScramblerConstants ToolConstants(const TCryptConstants& constants) {
  return {constants.baseKey, constants.multiplier, constants.addend};
}

// The tool's output line for a scramble-short command.
std::string ToolScramble(const std::string& text, const std::string& prefixOption) {
  auto run = RunCommand(std::string(M7_BIN_DIR) + "/m7prep scramble-short --config " + ShellQuote(kSettingsFile) +
                        prefixOption + " " + ShellQuote(text));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  if (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
  return run.output;
}

TEST(StringScramblerTest, TextsScrambledByTheToolDecode) {
  for (const std::string prefixOption : {" --prefix 10", " --prefix 99", " --prefix 37", ""}) {
    for (const std::string text : {"m7-Data-Key-5c1f9a0e", "库密钥 Key!\"'~", "x"}) {
      const std::string scrambled = ToolScramble(text, prefixOption);
      EXPECT_EQ(DecryptShortString(scrambled, SettingsConstants()), rtl::Utf8ToGbk(text)) << text << prefixOption;
      // The plug-in's own settings hold the same constants.
      EXPECT_EQ(DecryptShortString(scrambled), rtl::Utf8ToGbk(text)) << text << prefixOption;
    }
  }
}

TEST(StringScramblerTest, LongTextsRunOverSeveralBlocksAndAreCutTo255) {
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

TEST(StringScramblerTest, OnlyADecimalPrefixFrom10To99IsAccepted) {
  const TCrypt crypt(SettingsConstants());
  for (const std::string decoded : {"09abc", "+5abc", "-5abc", "A5abc", "5 abc", "1", "12", ""}) {
    EXPECT_EQ(crypt.Decode(m7prep::ScrambleCodes(decoded)), "") << decoded;
  }
  for (int prefix : {10, 99}) {
    EXPECT_EQ(crypt.Decode(m7prep::ScrambleShortString("abc", ToolConstants(SettingsConstants()), prefix)), "abc");
  }
  EXPECT_EQ(crypt.Decode(""), "");
}

// Four groups converting to a1 a2 a3 a4 give the digit text a1 a3 a4 a2, read 3 digits a character.
TEST(StringScramblerTest, GroupsAreJoinedOddOnesFirstThenEvenOnesBackwards) {
  const TCrypt crypt(SettingsConstants());
  auto groups = [&](std::initializer_list<const char*> base30) {
    std::string text;
    for (const char* digits : base30) text += crypt.ConvertBase(digits, 30, 90);
    return text;
  };
  // a1 a3 a4 a2 = 0650 6606 7068 0690: codes 065 066 067 068 069, the last digit left over.
  EXPECT_EQ(crypt.DecodeBlock(groups({"0650", "0690", "6606", "7068"})), "ABCDE");
  // 7 digits give 2 characters (the 7th is dropped); 8 give 3, the last from 2 digits.
  EXPECT_EQ(crypt.DecodeBlock(groups({"0650", "066"})), std::string("A\x06", 2));
  EXPECT_EQ(crypt.DecodeBlock(groups({"0650", "6606"})), std::string("AB\x06", 3));
  // A piece that is not a decimal number gives the character 0; a group that is not base 90 gives nothing.
  EXPECT_EQ(crypt.DecodeBlock(groups({"06#0", "6606"})), std::string("\0B\x06", 3));
  EXPECT_EQ(crypt.DecodeBlock(groups({"0650"}) + "\x7F\x7F\x7F" + groups({"0660"})), "A\x06<");
}

TEST(StringScramblerTest, A901stCharacterIsABlockOfItsOwn) {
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

TEST(StringScramblerTest, BaseConversionOverTheAlphabet) {
  const TCrypt crypt(SettingsConstants());
  EXPECT_EQ(crypt.Alphabet().size(), 92u);
  EXPECT_EQ(crypt.Alphabet().substr(0, 10), "!#$%&()*+,");
  EXPECT_EQ(crypt.Alphabet().substr(88), "{|}~");
  EXPECT_EQ(crypt.ConvertBase("#!", 90, 10), ",!");  // 90 in base 10 is "9" "0"
  EXPECT_EQ(crypt.ConvertBase(" \t#!\r\n", 90, 10), ",!");
  EXPECT_EQ(crypt.ConvertBase("", 90, 30), "!");
  EXPECT_EQ(crypt.ConvertBase("!!#", 90, 2), "#");
  EXPECT_EQ(crypt.ConvertBase("5", 30, 90), "5");  // base-30 digit 18
  EXPECT_EQ(crypt.ConvertBase("|", 90, 30), "$" + crypt.Alphabet().substr(29, 1));  // 89 = 2 * 30 + 29
  EXPECT_EQ(crypt.ConvertBase("|", 89, 30), "");                                     // digit 89 is not base 89
  EXPECT_EQ(crypt.ConvertBase("}", 90, 30), "");                                     // the 91st character
  EXPECT_EQ(crypt.ConvertBase("#", 1, 30), "");
  EXPECT_EQ(crypt.ConvertBase("#", 90, 93), "");
  EXPECT_EQ(crypt.ConvertBase("a b", 90, 30), "");
}

TEST(StringScramblerTest, IntegerTexts) {
  const std::pair<const char*, bool> cases[] = {{"", true},    {"123", true}, {"+12", true}, {"-1", true},
                                                {"1-2", false}, {"+-1", false}, {"1a", false}, {" 1", false}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TCrypt::IsInteger(text), expected) << text;
}

TEST(StringScramblerTest, ConstantsComeFromTheSettings) {
  const TCryptConstants constants = SettingsConstants();
  EXPECT_NE(constants.multiplier, 0);
  rtl::testing::TempFolder folder;
  TCryptConstants read;
  EXPECT_FALSE(ReadCryptConstants(folder.File("missing.ini"), read));
  rtl::testing::WriteBytes(folder.File("bad.ini"), "[Scrambler]\nBaseKey=1\nMultiplier=65536\nAddend=3\n");
  EXPECT_FALSE(ReadCryptConstants(folder.File("bad.ini"), read));
  rtl::testing::WriteBytes(folder.File("good.ini"), "[Scrambler]\nBaseKey=1\nMultiplier=65535\nAddend=0\n");
  ASSERT_TRUE(ReadCryptConstants(folder.File("good.ini"), read));
  EXPECT_EQ(read.baseKey, 1);
  EXPECT_EQ(read.multiplier, 65535);
  EXPECT_EQ(read.addend, 0);
}

TEST(StringScramblerTest, AnyInputDecodesWithoutRaising) {
  std::mt19937 random(11);
  const TCryptConstants constants = SettingsConstants();
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 2000, '\0');
    for (char& c : text) c = static_cast<char>(round % 2 == 0 ? random() & 0xFF : '!' + random() % 90);
    EXPECT_NO_THROW(DecryptShortString(text, constants));
  }
}

}  // namespace
}  // namespace carravel
