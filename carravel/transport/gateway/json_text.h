#pragma once
// A JSON value written as compact text from a reader's events, laid out as the JSON library dumps a value
// (no blanks, non-ASCII as it is, numbers in the library's form), the members of an object in the order
// they came: a reply's member is taken as text without a tree of it being built.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace carravel {

class CompactJsonText {
public:
  // Appends to out, which outlives the writer.
  explicit CompactJsonText(std::string& out) : out_(out) {}

  void Null();
  void Boolean(bool value);
  void Integer(int64_t value);
  void Unsigned(uint64_t value);
  void Float(double value);
  void String(std::string_view value);
  void Key(std::string_view name);
  void StartObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void StartArray() { Open('['); }
  void EndArray() { Close(']'); }

private:
  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void Quoted(std::string_view text);

  std::string& out_;
  // For each open object and array: whether it holds an element yet.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

}  // namespace carravel
