#pragma once
// Texts kept scrambled inside the plug-in (the company database key) turned back into their clear form.
// Only this direction exists in the plug-in; tools/m7prep makes scrambled texts.
//
// Scrambled text: characters of base 90 over the alphabet below, in blocks of 900. Each block is cut into
// groups of 3 characters, each group read as a base-90 number and written in base 30; the 1st, 3rd, 5th
// ... results are joined in order and followed by the 2nd, 4th, 6th ... in reverse order (g1 g2 g3 g4 give
// a1 a3 a4 a2). That digit text, cut into pieces of 3 decimal digits, gives the character codes of the
// decoded form: a two-digit prefix from 10 to 99 and a body that a key stream, started from the prefix,
// turns into the clear text. The three 16-bit constants of the key stream are settings ([Scrambler] of
// "carravel.ini"). Decoding never raises: anything malformed gives "" or zero characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace carravel {

struct TCryptConstants {
  uint16_t baseKey = 0;     // added to the prefix to start the key
  uint16_t multiplier = 0;  // key update: ((key + scrambled byte) * multiplier + addend) mod 65536
  uint16_t addend = 0;
};

// The constants of [Scrambler] BaseKey, Multiplier, Addend; false when one is missing or not 0..65535.
bool ReadCryptConstants(const std::string& settingsFile, TCryptConstants& constants);

class TCrypt {
public:
  static constexpr size_t kBlockLength = 900;

  explicit TCrypt(const TCryptConstants& constants);

  // The clear text (bytes) of a scrambled text; "" when it does not decode to a valid prefix.
  std::string Decode(std::string_view text) const;
  // One block of up to 900 characters into the character codes it stands for.
  std::string DecodeBlock(std::string_view block) const;
  // number written in fromBase as a text in toBase, both over the alphabet; "" when a base is outside
  // 2..92 or a character is not a digit of fromBase.
  std::string ConvertBase(std::string_view number, int fromBase, int toBase) const;
  // Every character one of "+-0123456789", a sign only first; "" counts as an integer.
  static bool IsInteger(std::string_view text);
  // The body's bytes XORed with the key's high byte, the key moving on with each scrambled byte.
  std::string KeyStream(std::string_view body, uint16_t key) const;

  // "!" to "~" without '"' and '\'': 92 characters; the first 90 are the digits of base 90.
  const std::string& Alphabet() const { return alphabet_; }

private:
  std::string alphabet_;
  TCryptConstants constants_;
};

// Decodes with the constants of the plug-in's own settings; the result is cut to 255 bytes, and is ""
// when the settings are missing.
std::string DecryptShortString(std::string_view source);
std::string DecryptShortString(std::string_view source, const TCryptConstants& constants);

}  // namespace carravel
