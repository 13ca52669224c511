// Members of a reply read as texts in one pass: the texts the JSON library's readers gave before (a
// string as it is, another value compact), the objects of a level handed over in order, and broken or
// too deep texts refused without quoting them.

#include "carravel/transport/gateway/object_member_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace carravel {
namespace {

constexpr std::array<std::string_view, 2> kNames{"a", "b"};

// The members "a" and "b" of every object of the level, as "a|b" ("-" for an absent one).
std::vector<std::string> Objects(std::string_view text, int level, JsonTop* top = nullptr) {
  std::vector<std::string> objects;
  const ObjectLevel read{.level = level, .names = kNames, .onObject = [&](std::vector<MemberText>& members) {
                           std::string row;
                           for (MemberText& member : members) {
                             row += (row.empty() ? "" : "|") + (member.present ? member.text : std::string("-"));
                           }
                           objects.push_back(row);
                         }};
  const JsonTop kind = ReadObjectMemberTexts(text, read);
  if (top) *top = kind;
  return objects;
}

TEST(ObjectMemberTextsTest, AMemberReadsAsTheLibrarysReadersShowedIt) {
  struct Case {
    const char* value;
    const char* text;
  } cases[] = {
      {R"("受理\"成功\"\\\n\u0001")", "受理\"成功\"\\\n\x01"},
      {"-12", "-12"},
      {"18446744073709551615", "18446744073709551615"},
      {"0.16", "0.16"},
      {"1200.00", "1200.0"},
      {"1e5", "100000.0"},
      {"true", "true"},
      {"null", "null"},
      {R"( [ 1 , { "z" : "y" , "x" : [ ] } , "q\"\u001f\t" ] )", R"([1,{"z":"y","x":[]},"q\"\u001f\t"])"},
      {R"({"k":{"k":{"k":null}},"n":false})", R"({"k":{"k":{"k":null}},"n":false})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Objects(std::string(R"({"a":)") + c.value + "}", 1), std::vector<std::string>{std::string(c.text) + "|-"})
        << c.value;
  }
  // A null says so, for readers that show it as "".
  MemberText member{.present = true, .null = true, .text = "null"};
  EXPECT_EQ(ShownText(member), "");
  member = MemberText{.present = true, .text = "null"};
  EXPECT_EQ(ShownText(member), "null");
}

TEST(ObjectMemberTextsTest, TheObjectsOfTheLevelComeInOrder) {
  JsonTop top = JsonTop::kOther;
  EXPECT_EQ(Objects(R"([{"b":"1","a":"2","c":{"a":"deep"}},7,[{"a":"nested"}],{"a":"3","a":"4"},{}])", 2, &top),
            (std::vector<std::string>{"2|1", "4|-", "-|-"}));
  EXPECT_EQ(top, JsonTop::kArray);
  // The top object's own members at level 1, not those of objects inside it.
  EXPECT_EQ(Objects(R"({"x":{"a":"in"},"b":[{"a":"in"}],"a":"top"})", 1, &top),
            std::vector<std::string>{R"(top|[{"a":"in"}])"});
  EXPECT_EQ(top, JsonTop::kObject);
  // A top value of another kind hands over nothing.
  EXPECT_TRUE(Objects(R"({"a":"1"})", 2, &top).empty());
  EXPECT_EQ(top, JsonTop::kObject);
  EXPECT_TRUE(Objects(R"([{"a":"1"}])", 1, &top).empty());
  EXPECT_EQ(top, JsonTop::kArray);
  EXPECT_TRUE(Objects(R"("a")", 1, &top).empty());
  EXPECT_EQ(top, JsonTop::kOther);
}

TEST(ObjectMemberTextsTest, BrokenAndTooDeepTextsRaiseWithoutQuotingThem) {
  const std::string deepest = std::string(rtl::kMaxJsonDepth, '[') + std::string(rtl::kMaxJsonDepth, ']');
  EXPECT_NO_THROW(Objects(deepest, 2));
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {R"({"a":"440305198607071222")", "JSON parse error 101 at byte 26"},
      {R"({"a":"440305198607071222"} x)", "JSON parse error 101 at byte 28"},
      {R"({"a":1e999})", "JSON parse error 406 at byte 10"},
      {"[" + deepest + "]", "JSON nested deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    try {
      Objects(c.text, 1);
      ADD_FAILURE() << c.text.substr(0, 40) << " read";
    } catch (const rtl::EConvertError& error) {
      EXPECT_STREQ(error.what(), c.error) << c.text.substr(0, 40);
    }
  }
}

}  // namespace
}  // namespace carravel
