/*
 * Writes JSON events as compact text, appending to one string as they arrive. Two pieces of state
 * decide on commas: a stack with one flag for each open object or array, set once it holds
 * something, and a mark that a key was just written. Events must come in a valid order, each
 * closing after its opening, because nothing here checks it.
 */
#include "carravel/transport/gateway/json_text.h"

#include <nlohmann/json.hpp>

namespace carravel {

namespace {

// The escape of a byte the library escapes, "" for one written as it is.
std::string_view EscapeOf(unsigned char c, char (&numeric)[7]) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  // Bytes of a multi-byte UTF-8 character are 0x80 and up and stay as they are. This relies on the
  // unsigned type: as negative chars they would fail the test.
  if (c > 0x1F) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  numeric[0] = '\\';
  numeric[1] = 'u';
  numeric[2] = '0';
  numeric[3] = '0';
  numeric[4] = kHex[c >> 4];
  numeric[5] = kHex[c & 0xF];
  numeric[6] = '\0';
  return {numeric, 6};
}

}  // namespace

void CompactJsonText::BeforeValue() {
  // In {"a":1,"b":2} key a sets the flag, value 1 only clears this mark, and key b finds the flag
  // set and writes the comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
}

// Runs of bytes that need no escape go in one append.
void CompactJsonText::Quoted(std::string_view text) {
  out_ += '"';
  size_t plainFrom = 0;
  char numeric[7];
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view escape = EscapeOf(static_cast<unsigned char>(text[i]), numeric);
    if (escape.empty()) continue;
    out_.append(text, plainFrom, i - plainFrom);
    // Appended at once, because the escape may lie in numeric, which a later call overwrites.
    out_ += escape;
    plainFrom = i + 1;
  }
  out_.append(text, plainFrom);
  out_ += '"';
}

void CompactJsonText::Null() {
  BeforeValue();
  out_ += "null";
}

void CompactJsonText::Boolean(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void CompactJsonText::Integer(int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void CompactJsonText::Unsigned(uint64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void CompactJsonText::Float(double value) {
  BeforeValue();
  // The library keeps 1.0 as "1.0", where std::to_string would give "1.000000".
  out_ += nlohmann::json(value).dump();
}

void CompactJsonText::String(std::string_view value) {
  BeforeValue();
  Quoted(value);
}

void CompactJsonText::Key(std::string_view name) {
  BeforeValue();
  Quoted(name);
  out_ += ':';
  afterKey_ = true;
}

void CompactJsonText::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  // The new level starts unfilled, so its first element gets no comma. BeforeValue must run before
  // this push, as it marks the level outside.
  filled_.push_back(false);
}

void CompactJsonText::Close(char bracket) {
  out_ += bracket;
  filled_.pop_back();
}

}  // namespace carravel
