#pragma once
// The exact inverse of Carravel's string scrambler (carravel/transport/crypto/string_scrambler.h): a clear text
// into the scrambled text that decodes to it under the same three constants.

#include <cstdint>
#include <string>
#include <string_view>

namespace m7prep {

struct ScramblerConstants {
  uint16_t baseKey = 0;
  uint16_t multiplier = 0;
  uint16_t addend = 0;
};

// clear is taken as bytes; prefix must lie from 10 to 99 (it starts the key stream).
std::string ScrambleShortString(std::string_view clear, const ScramblerConstants& constants, int prefix);

// The scrambled text of a decoded form as it is (prefix and key-streamed body, or any character codes):
// blocks of 400 codes, each 900 characters.
std::string ScrambleCodes(std::string_view codes);

}  // namespace m7prep
