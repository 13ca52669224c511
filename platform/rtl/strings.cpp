/*
 * Text positions here are counted in characters but searched and cut in bytes. StepChars is the
 * bridge: it turns a character count into a byte offset for Copy and PosEx, and a byte offset back
 * into a character index for Pos and PosEx. Trimming, case mapping, comparison and replacement
 * work on bytes directly, because blanks and letters with case are ASCII and need no decoding.
 */
#include "rtl/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "rtl/ascii_name.h"
#include "rtl/utf8.h"

namespace rtl {

namespace {

constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

// At least 8 bytes must remain from i. A byte outside ASCII has its top bit set, so one mask tests
// all eight whatever the byte order; memcpy permits an unaligned i.
bool EightAsciiBytesAt(std::string_view s, size_t i) {
  uint64_t word;
  std::memcpy(&word, s.data() + i, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

// Steps over characters from byte i, stopping at byte end or after maxChars characters; adds the number
// stepped to chars and returns the byte reached (which passes end when a character straddles it).
size_t StepChars(std::string_view s, size_t i, size_t end, size_t maxChars, size_t& chars) {
  size_t stepped = 0;
  while (i < end && stepped < maxChars) {
    // Eight ASCII bytes are eight characters, so both the byte and the character budget must have
    // room for eight. With maxChars 10 on long ASCII text this jumps once by 8, then takes two
    // single steps.
    if (end - i >= 8 && maxChars - stepped >= 8 && EightAsciiBytesAt(s, i)) {
      i += 8;
      stepped += 8;
    } else {
      i += Utf8CharLength(s, i);
      ++stepped;
    }
  }
  // Adding instead of assigning lets FindFrom carry its index through repeated calls.
  chars += stepped;
  return i;
}

// The result is an offset from the start of s, not from the byte given, and is s.size() when too
// few characters are left.
size_t ByteOffsetOfChar(std::string_view s, size_t from, size_t chars) {
  size_t ignored = 0;
  return StepChars(s, from, s.size(), chars, ignored);
}

// 1-based index of the first match of sub at or after byte from, where from starts character fromIndex.
int FindFrom(std::string_view sub, std::string_view s, size_t from, size_t fromIndex) {
  size_t i = from;
  size_t index = fromIndex;
  for (;;) {
    size_t at = s.find(sub, i);
    if (at == std::string_view::npos) {
      return 0;
    }
    // Counting from i to the match gives its index: "a" in "中文abc" is found at byte 6, two
    // characters on, so index goes from 1 to 3. A match inside a character leaves i beyond it,
    // with that character already counted, so the next search makes progress.
    i = StepChars(s, i, at, kUnlimited, index);
    if (i == at) {
      return static_cast<int>(index);
    }
    // The match began inside a malformed sequence; look on from the next character.
  }
}

bool IsBlank(char c) {
  // Without the cast, a signed char would make the bytes of "中" negative and thus blank.
  return static_cast<unsigned char>(c) <= ' ';
}

template <typename Map>
int CompareMapped(std::string_view a, std::string_view b, Map map) {
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Compared as unsigned, bytes from 0x80 up sort after ASCII. CompareText("_", "a") gives 95 -
    // 65 = 30, as "a" is mapped to "A".
    int difference = static_cast<unsigned char>(map(a[i])) - static_cast<unsigned char>(map(b[i]));
    if (difference != 0) {
      return difference;
    }
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

int Length(std::string_view s) {
  size_t chars = 0;
  StepChars(s, 0, s.size(), kUnlimited, chars);
  return static_cast<int>(chars);
}

std::string Copy(std::string_view s, int index, int count) {
  // Tested before the cast below, which would turn a negative count into a huge one.
  if (count <= 0) {
    return {};
  }
  size_t begin = ByteOffsetOfChar(s, 0, index > 1 ? static_cast<size_t>(index) - 1 : 0);
  // For Copy("中文abc", 2, 2), begin is 3 and end is 7: three bytes of "文" and one of "a". With an
  // index past the end both equal s.size(), where substr gives "" and does not throw.
  size_t end = ByteOffsetOfChar(s, begin, static_cast<size_t>(count));
  return std::string(s.substr(begin, end - begin));
}

std::string Copy(std::string_view s, int index) {
  size_t begin = ByteOffsetOfChar(s, 0, index > 1 ? static_cast<size_t>(index) - 1 : 0);
  return std::string(s.substr(begin));
}

int Pos(std::string_view sub, std::string_view s) {
  return sub.empty() ? 0 : FindFrom(sub, s, 0, 1);
}

int PosEx(std::string_view sub, std::string_view s, int offset) {
  if (sub.empty() || offset < 1) {
    return 0;
  }
  size_t skipped = 0;
  size_t from = StepChars(s, 0, s.size(), static_cast<size_t>(offset) - 1, skipped);
  if (from >= s.size()) {
    return 0;
  }
  // Passing offset as the index of byte from makes the result count from the start of s:
  // PosEx("a", "aba", 2) starts at byte 1 and returns 3.
  return FindFrom(sub, s, from, static_cast<size_t>(offset));
}

std::string Trim(std::string_view s) {
  // The string returned by TrimLeft lives until the whole expression ends, so the view TrimRight
  // takes of it stays valid.
  return TrimRight(TrimLeft(s));
}

std::string TrimLeft(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size() && IsBlank(s[begin])) {
    ++begin;
  }
  return std::string(s.substr(begin));
}

std::string TrimRight(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) {
    --end;
  }
  return std::string(s.substr(0, end));
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

int CompareStr(std::string_view a, std::string_view b) {
  return CompareMapped(a, b, [](char c) { return c; });
}

int CompareText(std::string_view a, std::string_view b) {
  return CompareMapped(a, b, AsciiUpper);
}

bool SameText(std::string_view a, std::string_view b) {
  // Texts compared this way mostly agree byte for byte; only those that do not are folded.
  return a.size() == b.size() && (a == b || CompareText(a, b) == 0);
}

bool StartsText(std::string_view subText, std::string_view text) {
  return subText.size() <= text.size() && SameText(subText, text.substr(0, subText.size()));
}

bool EndsText(std::string_view subText, std::string_view text) {
  // The size test must come first, or the unsigned subtraction would wrap and substr would throw.
  return subText.size() <= text.size() && SameText(subText, text.substr(text.size() - subText.size()));
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlags flags) {
  if (oldPattern.empty()) {
    return std::string(s);
  }
  // Folding ASCII case keeps every byte in place, so positions found in the folded text hold in s.
  const bool ignoreCase = (flags & IgnoreCase) != 0;
  // These strings own the bytes that the views below refer to, so they must outlive the loop.
  const std::string foldedText = ignoreCase ? LowerCase(s) : std::string();
  const std::string foldedPattern = ignoreCase ? LowerCase(oldPattern) : std::string();
  std::string_view text = ignoreCase ? std::string_view(foldedText) : s;
  std::string_view pattern = ignoreCase ? std::string_view(foldedPattern) : oldPattern;

  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(pattern, from)) != std::string_view::npos;) {
    // Copied from s, not from the folded text, so that the parts between matches keep their case.
    out.append(s.substr(from, at - from));
    out.append(newPattern);
    // The search resumes after the match and never looks into newPattern. Replacing all "aa" in
    // "aaa" by "b" matches at 0, goes on from 2 and gives "ba".
    from = at + pattern.size();
    if ((flags & ReplaceAll) == 0) {
      break;
    }
  }
  out.append(s.substr(from));
  return out;
}

}  // namespace rtl
