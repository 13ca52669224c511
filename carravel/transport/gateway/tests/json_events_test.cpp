// JSON read as events: the values as the text gives them, strings unescaped and checked as UTF-8, and
// every text the standard refuses refused with its kind and byte only.

#include "carravel/transport/gateway/json_events.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/exception.h"

namespace carravel {
namespace {

// The events as a line: "{", "}", "[", "]", "k:NAME", "s:TEXT", "i:N", "u:N", "f:N", "b:1", "null".
class Trace : public JsonEvents {
public:
  void Null() override { Add("null"); }
  void Boolean(bool value) override { Add(value ? "b:1" : "b:0"); }
  void Integer(int64_t value) override { Add("i:" + std::to_string(value)); }
  void Unsigned(uint64_t value) override { Add("u:" + std::to_string(value)); }
  // std::to_string gives six decimals, so 0.5 shows as 0.500000, and differences beyond the sixth
  // decimal go unseen.
  void Float(double value) override { Add("f:" + std::to_string(value)); }
  // Text is added without quotes or escapes: an empty string shows as a bare "s:", and a space
  // inside one looks like the gap between events.
  void String(std::string_view value) override { Add("s:" + std::string(value)); }
  void Key(std::string_view name) override { Add("k:" + std::string(name)); }
  void StartObject() override { Add("{"); }
  void EndObject() override { Add("}"); }
  void StartArray() override { Add("["); }
  void EndArray() override { Add("]"); }

  std::string line;

private:
  // The space goes before each event but the first, so the line has none at either end.
  void Add(const std::string& event) { line += (line.empty() ? "" : " ") + event; }
};

// When ReadJsonEvents throws, the trace is lost with it, so callers see either the full line or
// the error.
std::string Events(std::string_view text) {
  Trace trace;
  ReadJsonEvents(text, trace);
  return trace.line;
}

TEST(JsonEventsTest, ValuesComeInTheTextsOrder) {
  struct Case {
    const char* text;
    const char* events;
  } cases[] = {
      {R"( {"b" : [1, -2, 0.5, 2e2, 18446744073709551615, 18446744073709551616, -9223372036854775809], "a":{}} )",
       "{ k:b [ u:1 i:-2 f:0.500000 f:200.000000 u:18446744073709551615 f:18446744073709551616.000000 "
       "f:-9223372036854775808.000000 ] k:a { } }"},
      {R"([true,false,null,[],"",-0])", "[ b:1 b:0 null [ ] s: i:0 ]"},
      {R"("a\"\\\/\b\f\n\r\t\u00e9\u4e2d\ud83d\ude00z")", "s:a\"\\/\b\f\n\r\té中😀z"},
      {"\"中文 text\"", "s:中文 text"},
      {"\xEF\xBB\xBF{\"a\":1}", "{ k:a u:1 }"},  // a byte-order mark before the value, as the library takes it
  };
  // Whole numbers without a minus sign come as unsigned, those with one as signed, even -0. Beyond
  // 64 bits they become floats: 18446744073709551615 still fits, one more does not.
  for (const Case& c : cases) EXPECT_EQ(Events(c.text), c.events) << c.text;
}

TEST(JsonEventsTest, TextsTheStandardRefusesAreRefusedByKindAndByte) {
  struct Case {
    // A std::string, since one text holds a zero byte that would end a C string early.
    std::string text;
    const char* error;
  } cases[] = {
      {"", "JSON parse error 101 at byte 1"},
      {"[1,]", "JSON parse error 101 at byte 4"},
      {"{\"a\" 1}", "JSON parse error 101 at byte 6"},
      {"{'a':1}", "JSON parse error 101 at byte 2"},
      {"[01]", "JSON parse error 101 at byte 3"},
      {"[1.]", "JSON parse error 101 at byte 4"},
      {"[-]", "JSON parse error 101 at byte 3"},
      {"[tru]", "JSON parse error 101 at byte 2"},
      {"\"a\nb\"", "JSON parse error 101 at byte 3"},
      {"\"\\x\"", "JSON parse error 101 at byte 3"},
      {"\"\\u12G4\"", "JSON parse error 101 at byte 6"},
      {"\"\\ud83d\"", "JSON parse error 101 at byte 8"},
      {"\"\\ude00\"", "JSON parse error 101 at byte 8"},
      {"\"\xC0\xAF\"", "JSON parse error 101 at byte 2"},
      {"\"\xED\xA0\x80\"", "JSON parse error 101 at byte 2"},
      {"\"\xE4\xB8\"", "JSON parse error 101 at byte 2"},
      {"\"abc", "JSON parse error 101 at byte 5"},
      {"[1] [2]", "JSON parse error 101 at byte 5"},
      {"[1e999]", "JSON parse error 406 at byte 6"},
      {std::string("[1]\0", 4), "JSON parse error 101 at byte 4"},
      {std::string(513, '['), "JSON nested deeper than 512 levels"},
  };
  // Bytes count from 1, and text that stops too soon is reported one past its end: the four bytes
  // of an unclosed "abc give byte 5. A bad UTF-8 sequence is reported at its first byte, a lone
  // surrogate escape at the byte after it.
  for (const Case& c : cases) {
    try {
      Events(c.text);
      ADD_FAILURE() << c.text.substr(0, 20) << " read";
    } catch (const rtl::EConvertError& error) {
      EXPECT_STREQ(error.what(), c.error) << c.text.substr(0, 20);
    }
  }
  // Exactly 512 levels must pass, while the table's 513 open brackets fail on depth before their
  // missing ends matter.
  EXPECT_NO_THROW(Events(std::string(512, '[') + std::string(512, ']')));
}

}  // namespace
}  // namespace carravel
