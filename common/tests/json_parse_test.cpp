/*
 * Checks that common::ParseJson returns the parsed value, and that a failure becomes an
 * EConvertError giving only an error number and a byte position counted from 1, so the input's
 * content stays out of messages.
 */
#include "common/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"

namespace {

TEST(JsonParseTest, ATextThatIsJsonGivesItsValue) {
  EXPECT_EQ(common::ParseJson(R"({"sfzjhm":"440301199001011234","n":[1,2]})"),
            nlohmann::json({{"sfzjhm", "440301199001011234"}, {"n", {1, 2}}}));
}

TEST(JsonParseTest, ErrorsNameTheirKindAndByteButNotTheText) {
  // First case: 10 bytes up to the colon, a quote and 18 digits make 29, so the error is at 30.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"sfzjhm":"440301199001011234)", "JSON parse error 101 at byte 30"},    // breaks off: one past the end
      {R"({"sfzjhm":440301199001011234x})", "JSON parse error 101 at byte 29"},   // no such literal
      {R"({"sfzjhm":"4403011990\u01G"})", "JSON parse error 101 at byte 26"},     // a bad escape
      {R"({"sfzjhm":"440301199001011234"} 4403)", "JSON parse error 101 at byte 36"},  // a value after the value
      {"", "JSON parse error 101 at byte 1"},
  };
  for (const auto& c : cases) {
    try {
      common::ParseJson(c.text);
      ADD_FAILURE() << "parsed " << c.text;
    } catch (const rtl::EConvertError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
  }
}

}  // namespace
