#pragma once
// Values that cross the database interfaces: a cell of a dataset, a parameter bound to a statement.
// SQL text never carries outside values; they go as parameters, '?' by position (or ?NNN) and
// ':name' / '@name' / '$name' by name.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace host {

class SqlValue {
public:
  enum class Kind { Null, Integer, Float, Text };

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  template <std::integral T>
  SqlValue(T value) : value_(static_cast<int64_t>(value)) {}
  SqlValue(double value) : value_(value) {}
  SqlValue(std::string value) : value_(std::move(value)) {}
  SqlValue(std::string_view value) : value_(std::string(value)) {}
  SqlValue(const char* value) : value_(std::string(value)) {}

  Kind GetKind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  int64_t Integer() const { return std::get<int64_t>(value_); }
  double Float() const { return std::get<double>(value_); }
  const std::string& Text() const { return std::get<std::string>(value_); }

  friend bool operator==(const SqlValue&, const SqlValue&) = default;

private:
  std::variant<std::monostate, int64_t, double, std::string> value_;
};

class SqlParams {
public:
  struct Named {
    std::string name;  // without its ':', '@' or '$'
    SqlValue value;
  };

  SqlParams() = default;
  SqlParams(std::initializer_list<SqlValue> positional) : positional_(positional) {}

  SqlParams& Add(SqlValue value) {
    positional_.push_back(std::move(value));
    return *this;
  }
  SqlParams& Set(std::string name, SqlValue value) {
    named_.push_back({std::move(name), std::move(value)});
    return *this;
  }

  const std::vector<SqlValue>& Positional() const { return positional_; }
  const std::vector<Named>& NamedValues() const { return named_; }

private:
  std::vector<SqlValue> positional_;
  std::vector<Named> named_;
};

}  // namespace host
