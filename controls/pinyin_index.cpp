#include "controls/pinyin_index.h"

#include <vector>

#include "controls/pinyin_tables.h"
#include "rtl/text_split.h"

namespace controls {

namespace {

constexpr size_t kMaxCombinationsBeforeStop = 256;  // more than this and no further one is added

// The three-character entry of a double-byte character, or null outside the five tables.
const char* PinyinEntry(unsigned lead, unsigned trail) {
  if (trail == 0x7F || trail == 0xFF) {
    return nullptr;
  }
  if (trail >= 0xA1) {
    if (lead >= 0xB0 && lead <= 0xD7) return kGb2312Level1 + 3 * ((lead - 0xB0) * 94 + (trail - 0xA1));
    if (lead >= 0xD8 && lead <= 0xF7) return kGb2312Level2 + 3 * ((lead - 0xD8) * 94 + (trail - 0xA1));
    if (lead >= 0x81 && lead <= 0xA0) return kGbkBlockA + 3 * ((lead - 0x81) * 94 + (trail - 0xA1));
    return nullptr;
  }
  if (trail < 0x40) {
    return nullptr;
  }
  const unsigned column = trail < 0x80 ? trail - 0x40 : trail - 0x41;  // 7F is no trail byte
  if (lead >= 0x81 && lead <= 0xA0) return kGbkBlockB + 3 * ((lead - 0x81) * 96 + column);
  if (lead >= 0xB0 && lead <= 0xFD) return kGbkBlockC + 3 * ((lead - 0xB0) * 96 + column);
  return nullptr;
}

// Every combination followed by every candidate letter: letters outer, combinations inner, stopping for
// a letter once the new list holds more than 256.
void Extend(std::vector<std::string>& combinations, std::string_view candidates) {
  std::vector<std::string> extended;
  for (char letter : candidates) {
    if (combinations.empty()) {
      extended.emplace_back(1, letter);
      continue;
    }
    for (const std::string& combination : combinations) {
      if (extended.size() > kMaxCombinationsBeforeStop) {
        break;
      }
      extended.push_back(combination + letter);
    }
  }
  combinations.swap(extended);
}

// Appends a letter to the single combination without copying the list: the common case of a text whose
// characters have one reading each.
void ExtendByOne(std::vector<std::string>& combinations, char letter) {
  if (combinations.empty()) {
    combinations.emplace_back(1, letter);
    return;
  }
  for (std::string& combination : combinations) {
    combination += letter;
  }
}

}  // namespace

std::string GetPinyinInitials(unsigned char lead, unsigned char trail, bool firstOnly) {
  const char* entry = PinyinEntry(lead, trail);
  if (entry == nullptr) {
    return "?";
  }
  std::string letters(1, entry[0]);
  for (int i = 1; i < 3 && !firstOnly && entry[i] != ' '; ++i) {
    letters += entry[i];
  }
  return letters;
}

std::string GetPinyinIndex(std::string_view gbkText) {
  std::vector<std::string> combinations;
  for (size_t i = 0; i < gbkText.size(); ++i) {
    const auto byte = static_cast<unsigned char>(gbkText[i]);
    if (byte < 0x80) {
      ExtendByOne(combinations, static_cast<char>(byte));
      continue;
    }
    if (i + 1 == gbkText.size()) {  // a lead byte without its trail byte
      ExtendByOne(combinations, '?');
      break;
    }
    const std::string candidates = GetPinyinInitials(byte, static_cast<unsigned char>(gbkText[++i]), false);
    if (candidates.size() == 1) {
      ExtendByOne(combinations, candidates[0]);
    } else {
      Extend(combinations, candidates);
    }
  }
  return rtl::JoinDelimited(combinations, rtl::DelimitedFormat{});
}

}  // namespace controls
