/*
 * Turns layout text into one token at a time, held in current_ until the next Advance replaces it.
 * Advance skips blanks, notes the line and picks a reader by the token's first character; the
 * reader moves pos_ past the token and fills the field that its kind uses. Peek yields '\0' beyond
 * the end, so the digit and letter loops stop there without a check of their own.
 */
#include "vcl/layout/layout_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "rtl/ascii_name.h"
#include "rtl/encoding.h"
#include "vcl/layout/layout_error.h"

namespace vcl {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Needs a character that passed IsHexDigit: 'F' becomes 'f' - 'a' + 10 = 15, other letters give
// meaningless values.
int HexValue(char c) { return IsDigit(c) ? c - '0' : rtl::AsciiLower(c) - 'a' + 10; }

}  // namespace

bool LayoutToken::IsKeyword(std::string_view word) const {
  return kind == LayoutTokenKind::Identifier && rtl::SameAsciiName(text, word);
}

LayoutLexer::LayoutLexer(std::string_view text, std::string fileName) : text_(text), fileName_(std::move(fileName)) {
  // A byte order mark is allowed at the start of a UTF-8 file.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  // Reads the first token at once, so Current is valid from the start; a malformed first token
  // therefore throws out of the constructor.
  Advance();
}

void LayoutLexer::Fail(const std::string& reason) const { throw ELayoutError(fileName_, current_.line, reason); }

void LayoutLexer::FailHere(const std::string& reason) const { throw ELayoutError(fileName_, line_, reason); }

void LayoutLexer::SkipBlanks() {
  // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
  // pass for blanks.
  while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
}

void LayoutLexer::Advance() {
  SkipBlanks();
  // The fresh token has kind EndOfText, so at the end of the text it is returned as it is, however
  // often Advance is called again.
  current_ = LayoutToken{};
  current_.line = line_;
  if (pos_ >= text_.size()) return;
  char c = text_[pos_];
  if (IsLetter(c)) {
    ReadIdentifier();
  } else if (IsDigit(c) || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
    // A '-' gets here only with a digit or '$' right behind it; otherwise it becomes a symbol.
    ReadNumber();
  } else if (c == '$') {
    ReadHexInteger(false);
  } else if (c == '\'' || c == '#') {
    ReadString();
  } else if (c == '{') {
    ReadBinary();
  } else if (static_cast<unsigned char>(c) < 0x80) {
    current_.kind = LayoutTokenKind::Symbol;
    current_.text = std::string(1, c);
    ++pos_;
  } else {
    FailHere("unexpected non-ASCII character outside a string");
  }
}

void LayoutLexer::ReadIdentifier() {
  size_t start = pos_;
  for (;;) {
    while (IsLetter(Peek()) || IsDigit(Peek())) ++pos_;
    // A dot belongs to the name only when a letter follows: "Font.Style" is one token, while
    // "Font." leaves the dot as a symbol.
    if (Peek() != '.' || !IsLetter(Peek(1))) break;
    ++pos_;
  }
  current_.kind = LayoutTokenKind::Identifier;
  current_.text = std::string(text_.substr(start, pos_ - start));
}

void LayoutLexer::ReadNumber() {
  size_t start = pos_;
  bool negative = Peek() == '-';
  if (negative) {
    ++pos_;
    if (Peek() == '$') return ReadHexInteger(true);
  }
  while (IsDigit(Peek())) ++pos_;
  bool isFloat = false;
  // Requires a digit after the dot, so "1." is the integer 1 followed by the symbol '.'.
  if (Peek() == '.' && IsDigit(Peek(1))) {
    isFloat = true;
    ++pos_;
    while (IsDigit(Peek())) ++pos_;
  }
  if ((Peek() == 'E' || Peek() == 'e') &&
      (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
    isFloat = true;
    // Skips the 'e' and the sign or first digit, which the condition has already checked; "2e"
    // alone stays the integer 2 with a name after it.
    pos_ += 2;
    while (IsDigit(Peek())) ++pos_;
  }
  // Copied before the suffix letter is passed, so strtod sees only the number, and sees it
  // null-terminated.
  std::string digits(text_.substr(start, pos_ - start));
  if (isFloat) {
    // The original marks single, currency and date values with a letter; the value is the same.
    char suffix = rtl::AsciiLower(Peek());
    if (suffix == 's' || suffix == 'c' || suffix == 'd') ++pos_;
    char* end = nullptr;
    current_.kind = LayoutTokenKind::Float;
    current_.number = std::strtod(digits.c_str(), &end);
    // strtod reports overflow as plus or minus HUGE_VAL.
    if (std::abs(current_.number) == HUGE_VAL) FailHere("number out of range: " + digits);
    return;
  }
  // The minus sign is still part of digits, so the smallest int64_t parses without a negation that
  // would overflow.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), current_.integer);
  if (error != std::errc() || end != digits.data() + digits.size()) FailHere("integer out of range: " + digits);
  current_.kind = LayoutTokenKind::Integer;
}

void LayoutLexer::ReadHexInteger(bool negative) {
  ++pos_;  // '$'
  uint64_t value = 0;
  int digits = 0;
  for (; IsHexDigit(Peek()); ++pos_, ++digits) {
    // Sixteen digits fill 64 bits; a seventeenth is refused even if the leading ones are zeros.
    if (digits == 16) FailHere("hexadecimal number too long");
    value = value << 4 | static_cast<uint64_t>(HexValue(Peek()));
  }
  if (digits == 0) FailHere("expected hexadecimal digits after '$'");
  current_.kind = LayoutTokenKind::Integer;
  // Negating while unsigned wraps instead of overflowing: -$FF gives -255, and $FFFFFFFFFFFFFFFF
  // becomes -1.
  current_.integer = static_cast<int64_t>(negative ? 0 - value : value);
}

void LayoutLexer::ReadString() {
  std::u16string units;
  // Parts join only when they touch: 'a'#13'b' is one token, 'a' 'b' are two. Units are converted
  // after the last part, so a surrogate pair written as #$D83D#$DE00 is complete by then.
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '\'') {
      ReadQuotedPart(units);
    } else {
      ReadCharacterCode(units);
    }
  }
  try {
    current_.text = rtl::Utf16ToUtf8(units);
  } catch (const rtl::EConvertError&) {
    FailHere("unpaired surrogate in string");
  }
  current_.kind = LayoutTokenKind::String;
}

void LayoutLexer::ReadQuotedPart(std::u16string& out) {
  ++pos_;  // opening quote
  std::string part;
  for (;;) {
    // A string has to close on its own line, so line_ needs no counting here.
    if (pos_ >= text_.size() || Peek() == '\n' || Peek() == '\r') FailHere("unterminated string");
    char c = text_[pos_++];
    if (c == '\'') {
      // A doubled quote stands for one quote and the string goes on: 'it''s' gives it's.
      if (Peek() != '\'') break;
      ++pos_;
    }
    part += c;
  }
  try {
    out += rtl::Utf8ToUtf16(part);
  } catch (const rtl::EConvertError&) {
    FailHere("invalid UTF-8 in string");
  }
}

void LayoutLexer::ReadCharacterCode(std::u16string& out) {
  ++pos_;  // '#'
  uint32_t code = 0;
  bool hex = Peek() == '$';
  if (hex) ++pos_;
  int digits = 0;
  for (; hex ? IsHexDigit(Peek()) : IsDigit(Peek()); ++pos_, ++digits) {
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(HexValue(Peek()));
    // Checked after each digit, so code never grows far enough to overflow 32 bits.
    if (code > 0xFFFF) FailHere("character code out of range");
  }
  if (digits == 0) FailHere("expected a character code after '#'");
  out += static_cast<char16_t>(code);
}

void LayoutLexer::ReadBinary() {
  ++pos_;  // '{'
  std::vector<uint8_t> bytes;
  // Holds the high half of a byte, or -1 when none is waiting, since 0 is a valid half: in "0A" it
  // goes to 0, then the byte 10 is stored.
  int pending = -1;
  for (;;) {
    // Blanks and line breaks may stand anywhere between digits, even inside a pair.
    SkipBlanks();
    if (pos_ >= text_.size()) FailHere("unterminated binary data");
    char c = text_[pos_++];
    if (c == '}') break;
    if (!IsHexDigit(c)) FailHere("invalid character in binary data");
    if (pending < 0) {
      pending = HexValue(c);
    } else {
      bytes.push_back(static_cast<uint8_t>(pending << 4 | HexValue(c)));
      pending = -1;
    }
  }
  if (pending >= 0) FailHere("odd number of hexadecimal digits in binary data");
  current_.kind = LayoutTokenKind::Binary;
  current_.bytes = std::move(bytes);
}

}  // namespace vcl
