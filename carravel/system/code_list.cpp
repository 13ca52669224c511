/*
 * Splits and joins code texts, and keeps an ordered list beside a count per folded code. Add and
 * Remove change both together, so a folded code is in counts_ exactly while codes_ holds an entry
 * that folds to it; Contains relies on that.
 */
#include "carravel/system/code_list.h"

#include <algorithm>

#include "rtl/ascii_name.h"

namespace carravel {

namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> SplitCodes(const std::string& text) {
  std::vector<std::string> codes;
  std::string code;
  for (char c : text) {
    if (!IsSeparator(c)) {
      code += c;
    } else if (!code.empty()) {
      codes.push_back(std::move(code));
      // A moved-from string has no specified value, so it is emptied before the next code is
      // gathered.
      code.clear();
    }
  }
  // The last code may have no separator after it: "A1, B2" stores A1 at the comma and B2 only
  // here.
  if (!code.empty()) codes.push_back(std::move(code));
  return codes;
}

std::string JoinCodes(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : ",") + code;
  return text;
}

std::string CodeList::Fold(const std::string& code) { return rtl::AsciiNameKey(code); }

void CodeList::Add(const std::string& code) {
  codes_.push_back(code);
  ++counts_[Fold(code)];
}

void CodeList::AddAll(const std::vector<std::string>& codes) {
  for (const std::string& code : codes) Add(code);
}

bool CodeList::Remove(const std::string& code) {
  const std::string folded = Fold(code);
  auto count = counts_.find(folded);
  if (count == counts_.end()) return false;
  auto entry = std::find_if(codes_.begin(), codes_.end(), [&](const std::string& held) { return Fold(held) == folded; });
  // The count found above guarantees a match, so entry is not end().
  codes_.erase(entry);
  // The key must go at zero, because Contains tests for the key and not for its count.
  if (--count->second == 0) counts_.erase(count);
  return true;
}

void CodeList::Clear() {
  codes_.clear();
  counts_.clear();
}

std::string CodeList::Text() const {
  std::string text;
  for (const std::string& code : codes_) text += code + "\r\n";
  return text;
}

}  // namespace carravel
