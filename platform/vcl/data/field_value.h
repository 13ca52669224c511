#pragma once
// A value held by a field or given to one (a Locate key, a filter literal): null, text, an integer, a
// floating-point number (also a date-time) or a boolean.

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

namespace vcl {

class FieldValue {
public:
  enum class Kind { Null, Text, Integer, Float, Boolean };

  FieldValue() = default;  // null
  FieldValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  FieldValue(const char* text) : FieldValue(std::string(text)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  FieldValue(T value) : kind_(Kind::Integer), integer_(static_cast<int64_t>(value)) {}
  FieldValue(double value) : kind_(Kind::Float), float_(value) {}
  FieldValue(bool value) : kind_(Kind::Boolean), boolean_(value) {}

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  // The value as held; meaningful only for its own kind.
  const std::string& Text() const { return text_; }
  int64_t Integer() const { return integer_; }
  double Float() const { return float_; }
  bool Boolean() const { return boolean_; }

  bool operator==(const FieldValue&) const = default;

private:
  Kind kind_ = Kind::Null;
  std::string text_;
  int64_t integer_ = 0;
  double float_ = 0;
  bool boolean_ = false;
};

}  // namespace vcl
