#pragma once
// JSON text (RFC 8259, UTF-8) read as a stream of events, without a tree and without copying what it
// reads: a string without escapes is handed over as a view into the text, one with escapes from a buffer
// the reader keeps. The JSON library's reader holds every string it reads twice (its value and its raw
// token), which made a reply's long remark cost three times its size before anything was done with it.

#include <cstdint>
#include <string_view>

namespace carravel {

// What a read hands over, in the text's order. A view is valid during the call only.
class JsonEvents {
public:
  virtual ~JsonEvents() = default;
  virtual void Null() = 0;
  virtual void Boolean(bool value) = 0;
  // A number without fraction or exponent: negative ones as Integer, others as Unsigned; one past their
  // range comes as Float, as the JSON library reads it.
  virtual void Integer(int64_t value) = 0;
  virtual void Unsigned(uint64_t value) = 0;
  virtual void Float(double value) = 0;
  virtual void String(std::string_view value) = 0;
  virtual void Key(std::string_view name) = 0;
  virtual void StartObject() = 0;
  virtual void EndObject() = 0;
  virtual void StartArray() = 0;
  virtual void EndArray() = 0;
};

// Reads the text, one value with blanks around it. A text that is no JSON raises rtl::EConvertError with
// the kind of error and the 1-based byte where it was found, never the text: "JSON parse error 101 at
// byte 7" (one past the end when it breaks off), 406 for a number past a double's range; one nested
// deeper than rtl::kMaxJsonDepth raises "JSON nested deeper than 512 levels".
void ReadJsonEvents(std::string_view text, JsonEvents& events);

}  // namespace carravel
