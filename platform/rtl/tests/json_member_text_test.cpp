/*
 * Checks how JSON values and object members turn into text, with a pair of readers for each. The
 * text readers give a string's content or the JSON text of another type, while the string readers
 * give an empty text for whatever is not a string. Each table of cases runs both readers on the
 * same input, so the difference shows side by side.
 */
#include "rtl/json_member_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace rtl {
namespace {

TEST(JsonMemberTextTest, EachTypeOfMemberReadsAsText) {
  // A braced list of pairs that start with a string becomes an object, another list an array:
  // {{"k", "v"}} is {"k":"v"}, and {1, "a"} is [1,"a"].
  const nlohmann::json row = nlohmann::json::object({{"s", "张三"},
                                                     {"empty", ""},
                                                     {"int", 12},
                                                     {"negative", -3},
                                                     {"real", 1234.5},
                                                     {"flag", true},
                                                     {"none", nullptr},
                                                     {"list", {1, "a"}},
                                                     {"object", {{"k", "v"}}}});
  struct Case {
    const char* key;
    const char* text;    // JsonMemberText
    const char* string;  // JsonStringMember
  };
  const Case cases[] = {
      {"s", "张三", "张三"},          {"empty", "", ""},       {"int", "12", ""},
      {"negative", "-3", ""},         {"real", "1234.5", ""},  {"flag", "true", ""},
      {"none", "", ""},               {"absent", "", ""},      {"list", "[1,\"a\"]", ""},
      {"object", "{\"k\":\"v\"}", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonMemberText(row, c.key), c.text) << c.key;
    EXPECT_EQ(JsonStringMember(row, c.key), c.string) << c.key;
  }
}

// Null differs from the member case: as a value it reads "null", as a member it reads empty, like
// an absent one.
TEST(JsonMemberTextTest, AValueReadsAsItsStringOrItsJsonText) {
  struct Case {
    nlohmann::json value;
    const char* text;    // JsonValueText
    const char* string;  // JsonStringValue
  };
  const Case cases[] = {
      {"张三", "张三", "张三"}, {12, "12", ""},   {1234.5, "1234.5", ""},       {false, "false", ""},
      {nullptr, "null", ""},    {{1, "a"}, "[1,\"a\"]", ""}, {{{"k", "v"}}, "{\"k\":\"v\"}", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonValueText(c.value), c.text) << c.value.dump();
    EXPECT_EQ(JsonStringValue(c.value), c.string) << c.value.dump();
  }
}

TEST(JsonMemberTextTest, AValueThatIsNoObjectHasNoMembers) {
  // The array and the string both contain "s", the key asked for, so neither an element nor the
  // text itself may pass for a member.
  for (const nlohmann::json& value : {nlohmann::json(), nlohmann::json::array({"s"}), nlohmann::json("s"), nlohmann::json(1)}) {
    EXPECT_EQ(JsonMemberText(value, "s"), "") << value.dump();
    EXPECT_EQ(JsonStringMember(value, "s"), "") << value.dump();
  }
}

}  // namespace
}  // namespace rtl
