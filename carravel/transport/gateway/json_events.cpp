#include "carravel/transport/gateway/json_events.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/utf8.h"

namespace carravel {

namespace {

constexpr int kSyntaxError = 101;
constexpr int kOutOfRange = 406;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
public:
  Reader(std::string_view text, JsonEvents& events) : text_(text), events_(events) {}

  void Run() {
    // A UTF-8 byte-order mark before the value is skipped, as the JSON library's reader skips it.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    SkipBlanks();
    Value();
    SkipBlanks();
    if (at_ != text_.size()) Fail(kSyntaxError);
  }

private:
  // The kind of an object or array still open.
  enum class Open : char { kObject, kArray };

  // At the byte that broke the text, or one past its end when it breaks off.
  [[noreturn]] void Fail(int id) { Fail(id, std::min(at_, text_.size()) + 1); }
  [[noreturn]] void Fail(int id, size_t byte) {
    throw rtl::EConvertError("JSON parse error " + std::to_string(id) + " at byte " + std::to_string(byte));
  }

  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // One value and everything inside it, iteratively: depth costs no stack.
  void Value() {
    std::vector<Open> open;
    for (;;) {
      if (!OneValue(open)) continue;  // an object or array opened: its first element or its end comes next
      // After a complete value: a separator, or the end of the containers it closes.
      for (;;) {
        if (open.empty()) return;
        SkipBlanks();
        if (Take(',')) {
          SkipBlanks();
          if (open.back() == Open::kObject) MemberKey();
          break;
        }
        if (!Take(open.back() == Open::kObject ? '}' : ']')) Fail(kSyntaxError);
        open.back() == Open::kObject ? events_.EndObject() : events_.EndArray();
        open.pop_back();
      }
    }
  }

  // A scalar (true) or the start of an object or array, which is opened and, when empty, closed (true);
  // false when it stays open with its first element next.
  bool OneValue(std::vector<Open>& open) {
    SkipBlanks();
    const char c = Peek();
    if (c == '{' || c == '[') {
      ++at_;
      if (open.size() >= static_cast<size_t>(rtl::kMaxJsonDepth)) {
        throw rtl::EConvertError("JSON nested deeper than " + std::to_string(rtl::kMaxJsonDepth) + " levels");
      }
      const bool object = c == '{';
      object ? events_.StartObject() : events_.StartArray();
      SkipBlanks();
      if (Take(object ? '}' : ']')) {
        object ? events_.EndObject() : events_.EndArray();
        return true;
      }
      open.push_back(object ? Open::kObject : Open::kArray);
      if (object) MemberKey();
      return false;
    }
    if (c == '"') {
      events_.String(StringValue());
    } else if (c == '-' || IsDigit(c)) {
      Number();
    } else if (Literal("true")) {
      events_.Boolean(true);
    } else if (Literal("false")) {
      events_.Boolean(false);
    } else if (Literal("null")) {
      events_.Null();
    } else {
      Fail(kSyntaxError);
    }
    return true;
  }

  void MemberKey() {
    if (Peek() != '"') Fail(kSyntaxError);
    events_.Key(StringValue());
    SkipBlanks();
    if (!Take(':')) Fail(kSyntaxError);
  }

  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // The string at the quote: a view into the text when it holds no escape, else the buffer's.
  std::string_view StringValue() {
    const size_t start = ++at_;
    bool escaped = false;
    buffer_.clear();
    size_t plainFrom = start;
    for (;;) {
      if (at_ >= text_.size()) Fail(kSyntaxError);
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') break;
      if (c < 0x20) Fail(kSyntaxError);
      if (c < 0x80 && c != '\\') {
        ++at_;
        continue;
      }
      if (c >= 0x80) {
        if (rtl::DecodeUtf8(text_, at_) < 0) Fail(kSyntaxError);  // moves past a well-formed character
        continue;
      }
      buffer_.append(text_, plainFrom, at_ - plainFrom);
      escaped = true;
      Escape();
      plainFrom = at_;
    }
    const std::string_view plain = text_.substr(plainFrom, at_ - plainFrom);
    ++at_;
    if (!escaped) return plain;
    buffer_.append(plain);
    return buffer_;
  }

  // The escape at the backslash into the buffer.
  void Escape() {
    ++at_;
    const char c = Peek();
    if (at_ >= text_.size()) Fail(kSyntaxError);
    ++at_;
    switch (c) {
      case '"': buffer_ += '"'; return;
      case '\\': buffer_ += '\\'; return;
      case '/': buffer_ += '/'; return;
      case 'b': buffer_ += '\b'; return;
      case 'f': buffer_ += '\f'; return;
      case 'n': buffer_ += '\n'; return;
      case 'r': buffer_ += '\r'; return;
      case 't': buffer_ += '\t'; return;
      case 'u': break;
      default: --at_; Fail(kSyntaxError);
    }
    uint32_t code = CodeUnit();
    if (code >= 0xDC00 && code <= 0xDFFF) Fail(kSyntaxError);
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (!Take('\\') || !Take('u')) Fail(kSyntaxError);
      const uint32_t low = CodeUnit();
      if (low < 0xDC00 || low > 0xDFFF) Fail(kSyntaxError);
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    rtl::AppendUtf8(buffer_, code);
  }

  uint32_t CodeUnit() {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = at_ < text_.size() ? HexValue(text_[at_]) : -1;
      if (digit < 0) Fail(kSyntaxError);
      code = code * 16 + static_cast<uint32_t>(digit);
      ++at_;
    }
    return code;
  }

  void Digits() {
    if (!IsDigit(Peek())) Fail(kSyntaxError);
    while (IsDigit(Peek())) ++at_;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  void Number() {
    const size_t start = at_;
    const bool negative = Take('-');
    if (!Take('0')) Digits();
    bool whole = true;
    if (Take('.')) {
      whole = false;
      Digits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      whole = false;
      if (!Take('+')) Take('-');
      Digits();
    }
    const std::string token(text_.substr(start, at_ - start));
    if (whole) {
      errno = 0;
      char* end = nullptr;
      if (negative) {
        const long long value = std::strtoll(token.c_str(), &end, 10);
        if (errno == 0) return events_.Integer(value);
      } else {
        const unsigned long long value = std::strtoull(token.c_str(), &end, 10);
        if (errno == 0) return events_.Unsigned(value);
      }
    }
    const double value = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(value)) Fail(kOutOfRange, at_);
    events_.Float(value);
  }

  std::string_view text_;
  JsonEvents& events_;
  size_t at_ = 0;
  std::string buffer_;
};

}  // namespace

void ReadJsonEvents(std::string_view text, JsonEvents& events) { Reader(text, events).Run(); }

}  // namespace carravel
