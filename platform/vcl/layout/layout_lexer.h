#pragma once
// Splits layout text into tokens: names (dotted ones too: Font.Style), numbers, strings (quoted parts and
// #n character codes joined, already in UTF-8), binary data in braces, and single-character symbols.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum class LayoutTokenKind { EndOfText, Identifier, Integer, Float, String, Binary, Symbol };

struct LayoutToken {
  LayoutTokenKind kind = LayoutTokenKind::EndOfText;
  std::string text;  // Identifier: the name; String: UTF-8; Symbol: the character
  int64_t integer = 0;
  double number = 0;
  std::vector<uint8_t> bytes;
  int line = 1;

  bool IsSymbol(char c) const { return kind == LayoutTokenKind::Symbol && text.size() == 1 && text[0] == c; }
  bool IsKeyword(std::string_view word) const;  // an identifier of that spelling, ignoring ASCII case
};

class LayoutLexer {
public:
  LayoutLexer(std::string_view text, std::string fileName);

  const LayoutToken& Current() const { return current_; }
  void Advance();

  // Raises ELayoutError at the current token's line.
  [[noreturn]] void Fail(const std::string& reason) const;

private:
  [[noreturn]] void FailHere(const std::string& reason) const;  // at the line being read
  char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void SkipBlanks();
  void ReadIdentifier();
  void ReadNumber();
  void ReadHexInteger(bool negative);
  void ReadString();
  void ReadQuotedPart(std::u16string& out);
  void ReadCharacterCode(std::u16string& out);
  void ReadBinary();

  std::string_view text_;
  std::string fileName_;
  size_t pos_ = 0;
  int line_ = 1;
  LayoutToken current_;
};

}  // namespace vcl
