/*
 * Tests the decoder as a whole and step by step. Texts scrambled by the m7prep tool must come back
 * as their GBK bytes, while base conversion, group order, integer texts and settings are held to
 * values worked out by hand. Tool and decoder take their constants from the same settings file, so
 * the round trips prove that the two agree, not that the constants have particular values.
 */
#include "carravel/transport/crypto/string_scrambler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rtl/encoding.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;

const std::string kSettingsFile = std::string(M7_SOURCE_DIR) + "/resources/config/carravel.ini";

TCryptConstants SettingsConstants() {
  TCryptConstants constants;
  // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After a
  // failure the constants stay zero and the test goes on.
  EXPECT_TRUE(ReadCryptConstants(kSettingsFile, constants));
  return constants;
}

// The tool's output line for a scramble-short command.
std::string ToolScramble(const std::string& text, const std::string& prefixOption) {
  auto run = RunCommand(std::string(M7_BIN_DIR) + "/m7prep scramble-short --config " + ShellQuote(kSettingsFile) +
                        prefixOption + " " + ShellQuote(text));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // A newline left in place could form a group of its own, which converts to "!" and spoils the
  // digit text.
  if (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
  return run.output;
}

TEST(StringScramblerTest, TextsScrambledByTheToolDecode) {
  for (const std::string prefixOption : {" --prefix 10", " --prefix 99", " --prefix 37", ""}) {
    // Quotes and Chinese characters are allowed here because the alphabet limits the scrambled
    // text, not the clear one.
    for (const std::string text : {"m7-Data-Key-5c1f9a0e", "库密钥 Key!\"'~", "x"}) {
      const std::string scrambled = ToolScramble(text, prefixOption);
      EXPECT_EQ(DecryptShortString(scrambled, SettingsConstants()), rtl::Utf8ToGbk(text)) << text << prefixOption;
      // The plug-in's own settings hold the same constants.
      EXPECT_EQ(DecryptShortString(scrambled), rtl::Utf8ToGbk(text)) << text << prefixOption;
    }
  }
}

// Four groups converting to a1 a2 a3 a4 give the digit text a1 a3 a4 a2, read 3 digits a character.
TEST(StringScramblerTest, GroupsAreJoinedOddOnesFirstThenEvenOnesBackwards) {
  const TCrypt crypt(SettingsConstants());
  // Each text must come out as exactly 3 characters or the groups would shift. Starting with "0",
  // digit 13, ensures it: even "066" is 12289, above the 8100 values that two base-90 characters
  // can hold.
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
  // The unreadable group still counts as the second, so the last one stays third and follows the
  // first: 0650 0660 is read as 065, 006 and 60, the codes of "A", 6 and "<".
  EXPECT_EQ(crypt.DecodeBlock(groups({"0650"}) + "\x7F\x7F\x7F" + groups({"0660"})), "A\x06<");
}

TEST(StringScramblerTest, BaseConversionOverTheAlphabet) {
  const TCrypt crypt(SettingsConstants());
  EXPECT_EQ(crypt.Alphabet().size(), 92u);
  EXPECT_EQ(crypt.Alphabet().substr(0, 10), "!#$%&()*+,");
  EXPECT_EQ(crypt.Alphabet().substr(88), "{|}~");
  EXPECT_EQ(crypt.ConvertBase("#!", 90, 10), ",!");  // 90 in base 10 is "9" "0"
  EXPECT_EQ(crypt.ConvertBase(" \t#!\r\n", 90, 10), ",!");
  EXPECT_EQ(crypt.ConvertBase("", 90, 30), "!");
  // Leading zero digits vanish in the conversion: 0 0 1 is simply 1.
  EXPECT_EQ(crypt.ConvertBase("!!#", 90, 2), "#");
  EXPECT_EQ(crypt.ConvertBase("5", 30, 90), "5");  // base-30 digit 18
  EXPECT_EQ(crypt.ConvertBase("|", 90, 30), "$" + crypt.Alphabet().substr(29, 1));  // 89 = 2 * 30 + 29
  EXPECT_EQ(crypt.ConvertBase("|", 89, 30), "");                                     // digit 89 is not base 89
  EXPECT_EQ(crypt.ConvertBase("}", 90, 30), "");                                     // the 91st character
  EXPECT_EQ(crypt.ConvertBase("#", 1, 30), "");
  EXPECT_EQ(crypt.ConvertBase("#", 90, 93), "");
  // Blanks are trimmed at the ends only; one inside is not a digit.
  EXPECT_EQ(crypt.ConvertBase("a b", 90, 30), "");
}

TEST(StringScramblerTest, IntegerTexts) {
  const std::pair<const char*, bool> cases[] = {{"", true},    {"123", true}, {"+12", true}, {"-1", true},
                                                {"1-2", false}, {"+-1", false}, {"1a", false}, {" 1", false}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TCrypt::IsInteger(text), expected) << text;
}

TEST(StringScramblerTest, ConstantsComeFromTheSettings) {
  const TCryptConstants constants = SettingsConstants();
  // With a multiplier of 0 the key would equal the addend after the first byte, whatever the text.
  EXPECT_NE(constants.multiplier, 0);
  rtl::testing::TempFolder folder;
  TCryptConstants read;
  EXPECT_FALSE(ReadCryptConstants(folder.File("missing.ini"), read));
  // 65536 is the first value too large for 16 bits and must be refused, not wrapped to 0.
  rtl::testing::WriteBytes(folder.File("bad.ini"), "[Scrambler]\nBaseKey=1\nMultiplier=65536\nAddend=3\n");
  EXPECT_FALSE(ReadCryptConstants(folder.File("bad.ini"), read));
  // Both ends of the range are valid; an addend of 0 must not be taken for a missing one.
  rtl::testing::WriteBytes(folder.File("good.ini"), "[Scrambler]\nBaseKey=1\nMultiplier=65535\nAddend=0\n");
  ASSERT_TRUE(ReadCryptConstants(folder.File("good.ini"), read));
  EXPECT_EQ(read.baseKey, 1);
  EXPECT_EQ(read.multiplier, 65535);
  EXPECT_EQ(read.addend, 0);
}

TEST(StringScramblerTest, AnyInputDecodesWithoutRaising) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(11);
  const TCryptConstants constants = SettingsConstants();
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 2000, '\0');
    // Even rounds use any byte value. Odd rounds stay between "!" and "z", nearly all of it in the
    // alphabet, so more groups convert and the later stages get input. Up to 1999 characters reach
    // into a third block.
    for (char& c : text) c = static_cast<char>(round % 2 == 0 ? random() & 0xFF : '!' + random() % 90);
    EXPECT_NO_THROW(DecryptShortString(text, constants));
  }
}

}  // namespace
}  // namespace carravel
