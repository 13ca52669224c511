#pragma once
// One argument of Format, as the original's "array of const" held it: an integer, a float, a text, a
// character or a pointer. It views text it is given, so it lives only as long as the call it is passed to.
// bool is refused at compile time, as the original had no boolean argument for Format.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

class FormatArg {
public:
  enum class Kind : std::uint8_t { Integer, Float, Text, Pointer };

  FormatArg(int value) : FormatArg(static_cast<std::int64_t>(value), true, 4) {}
  FormatArg(unsigned value) : FormatArg(static_cast<std::int64_t>(value), false, 4) {}
  FormatArg(long value) : FormatArg(static_cast<std::int64_t>(value), true, sizeof(long)) {}
  FormatArg(unsigned long value) : FormatArg(static_cast<std::int64_t>(value), false, sizeof(long)) {}
  FormatArg(long long value) : FormatArg(static_cast<std::int64_t>(value), true, 8) {}
  FormatArg(unsigned long long value) : FormatArg(static_cast<std::int64_t>(value), false, 8) {}
  FormatArg(double value) : kind_(Kind::Float), float_(value) {}
  FormatArg(long double value) : FormatArg(static_cast<double>(value)) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text != nullptr ? text : "") {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  FormatArg(char character) : kind_(Kind::Text), isCharacter_(true), character_(character) {}
  FormatArg(const void* pointer) : kind_(Kind::Pointer), bits_(reinterpret_cast<std::uintptr_t>(pointer)) {}
  FormatArg(std::nullptr_t) : kind_(Kind::Pointer) {}
  FormatArg(bool) = delete;

  Kind kind() const { return kind_; }
  // Integer: the value as the original held it. Negative values of a signed 32-bit argument read as
  // unsigned (for %u and %x) wrap at 32 bits, those of a 64-bit one at 64 bits.
  bool isSigned() const { return signed_; }
  std::int64_t asSigned() const { return static_cast<std::int64_t>(bits_); }
  std::uint64_t asUnsigned() const { return byteWidth_ == 4 ? bits_ & 0xFFFFFFFFu : bits_; }
  double asFloat() const { return float_; }
  std::string_view asText() const { return isCharacter_ ? std::string_view(&character_, 1) : text_; }
  std::uintptr_t asPointer() const { return static_cast<std::uintptr_t>(bits_); }

private:
  FormatArg(std::int64_t value, bool isSigned, std::size_t byteWidth)
      : kind_(Kind::Integer), signed_(isSigned), byteWidth_(static_cast<std::uint8_t>(byteWidth)),
        bits_(static_cast<std::uint64_t>(value)) {}

  Kind kind_;
  bool signed_ = false;
  bool isCharacter_ = false;
  char character_ = 0;
  std::uint8_t byteWidth_ = 8;
  std::uint64_t bits_ = 0;
  double float_ = 0;
  std::string_view text_;
};

}  // namespace rtl
