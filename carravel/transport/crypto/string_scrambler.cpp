/*
 * Turns scrambled text back into clear bytes in stages: base-90 groups become a digit text, its
 * pieces become character codes, and a key stream started from the decoded prefix uncovers the
 * body. Decode drives these stages, and DecryptShortString wraps it, cutting the result and
 * turning exceptions into an empty text. The constants must be the ones the text was scrambled
 * with, since the key stream depends on them.
 */
#include "carravel/transport/crypto/string_scrambler.h"

#include "carravel/core/module_path.h"
#include "carravel/data/company_database.h"
#include "rtl/ini_file.h"

namespace carravel {

namespace {

constexpr size_t kGroupLength = 3;
constexpr size_t kPieceLength = 3;
constexpr size_t kShortStringLength = 255;
constexpr int kMinPrefix = 10;
constexpr int kMaxPrefix = 99;
constexpr char kSettingsSection[] = "Scrambler";

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool ReadConstant(const rtl::IniFile& settings, const char* key, uint16_t& value) {
  // The default of -1 lets a missing key fail the same range test as a negative number. 65536 is
  // refused too, not cut to 0.
  const int number = settings.ReadInteger(kSettingsSection, key, -1);
  if (number < 0 || number > 0xFFFF) return false;
  value = static_cast<uint16_t>(number);
  return true;
}

// The decimal value of an integer text, wrapping around at 32 bits as a 32-bit integer does.
int32_t IntegerValue(std::string_view text) {
  uint32_t value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(!text.empty() && text[0] == '-' ? 0u - value : value);
}

}  // namespace

bool ReadCryptConstants(const std::string& settingsFile, TCryptConstants& constants) {
  try {
    const rtl::IniFile settings(settingsFile);
    // Read into a local first, so a failure halfway leaves the caller's constants unchanged.
    TCryptConstants read;
    if (!ReadConstant(settings, "BaseKey", read.baseKey) || !ReadConstant(settings, "Multiplier", read.multiplier) ||
        !ReadConstant(settings, "Addend", read.addend)) {
      return false;
    }
    constants = read;
    return true;
  } catch (...) {
    return false;
  }
}

TCrypt::TCrypt(const TCryptConstants& constants) : constants_(constants) {
  // A character's position is its digit value, so the order must not change: "!" is 0, "#" is 1
  // and "0" to "9" are 13 to 22.
  for (char c = '!'; c <= '~'; ++c) {
    if (c != '"' && c != '\'') alphabet_ += c;
  }
}

bool TCrypt::IsInteger(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool sign = c == '+' || c == '-';
    if (!(c >= '0' && c <= '9') && !(sign && i == 0)) return false;
  }
  return true;
}

std::string TCrypt::ConvertBase(std::string_view number, int fromBase, int toBase) const {
  const int limit = static_cast<int>(alphabet_.size());
  // The upper limit also keeps the index into alphabet_ below in range.
  if (fromBase < 2 || fromBase > limit || toBase < 2 || toBase > limit) return "";
  while (!number.empty() && IsBlankOrControl(number.front())) number.remove_prefix(1);
  while (!number.empty() && IsBlankOrControl(number.back())) number.remove_suffix(1);
  uint64_t value = 0;
  for (char c : number) {
    const size_t digit = alphabet_.find(c);
    if (digit == std::string::npos || digit >= static_cast<size_t>(fromBase)) return "";
    value = value * static_cast<uint64_t>(fromBase) + digit;
  }
  std::string digits;
  // The loop runs at least once, so zero, or an empty number, gives the single digit "!".
  do {
    digits.insert(digits.begin(), alphabet_[value % static_cast<uint64_t>(toBase)]);
    value /= static_cast<uint64_t>(toBase);
  } while (value != 0);
  return digits;
}

std::string TCrypt::DecodeBlock(std::string_view block) const {
  std::string odd, even;  // the 1st, 3rd ... results in order; the 2nd, 4th ... each in front
  for (size_t start = 0, group = 0; start < block.size(); start += kGroupLength, ++group) {
    // Decimal digits are themselves base-30 digits here, and a leading "0" survives because its
    // value is 13, not zero. Even "9999" is only 614482 in base 30, which fits the 729000 values
    // of three base-90 characters.
    const std::string digits = ConvertBase(block.substr(start, kGroupLength), 90, 30);
    if (group % 2 == 0) {
      odd += digits;
    } else {
      even.insert(0, digits);
    }
  }
  const std::string digitText = odd + even;
  std::string codes;
  // A single digit left at the end is dropped, while two still form a piece: 7 digits give 2
  // codes, 8 give 3.
  for (size_t start = 0; start + 1 < digitText.size(); start += kPieceLength) {
    const std::string_view piece = std::string_view(digitText).substr(start, kPieceLength);
    // Only the low byte is kept, so "300" gives code 44.
    codes += IsInteger(piece) ? static_cast<char>(IntegerValue(piece) & 0xFF) : '\0';
  }
  return codes;
}

std::string TCrypt::KeyStream(std::string_view body, uint16_t key) const {
  std::string clear;
  clear.reserve(body.size());
  for (char scrambled : body) {
    const auto c = static_cast<uint8_t>(scrambled);
    // Only the key's high byte masks: key 0x1234 turns byte 0x41 into 0x53.
    clear += static_cast<char>(c ^ (key >> 8));
    key = static_cast<uint16_t>((key + c) * constants_.multiplier + constants_.addend);
  }
  return clear;
}

std::string TCrypt::Decode(std::string_view text) const {
  std::string decoded;
  for (size_t start = 0; start < text.size(); start += kBlockLength) decoded += DecodeBlock(text.substr(start, kBlockLength));
  // Two characters are a prefix without a body, which also counts as malformed.
  if (decoded.size() < 3) return "";
  const std::string_view prefix = std::string_view(decoded).substr(0, 2);
  // Signs pass IsInteger but not the range test: "+5" gives 5, and "-1" becomes 65535.
  const auto n = IsInteger(prefix) ? static_cast<uint16_t>(IntegerValue(prefix)) : uint16_t{0};
  if (n < kMinPrefix || n > kMaxPrefix) return "";
  // The sum wraps at 16 bits: prefix 37 with a base key of 65535 starts the stream at 36.
  return KeyStream(std::string_view(decoded).substr(2), static_cast<uint16_t>(n + constants_.baseKey));
}

std::string DecryptShortString(std::string_view source, const TCryptConstants& constants) {
  try {
    return TCrypt(constants).Decode(source).substr(0, kShortStringLength);
  } catch (...) {
    return "";
  }
}

std::string DecryptShortString(std::string_view source) {
  TCryptConstants constants;
  try {
    if (!ReadCryptConstants(GetModulePath() + kCarravelSettingsFile, constants)) return "";
  } catch (...) {
    return "";
  }
  return DecryptShortString(source, constants);
}

}  // namespace carravel
