#include "rtl/json_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/tests/cpu_time.h"

namespace {

// Arrays nested `depth` levels deep around the text.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonParseTest, ATextThatIsJsonGivesItsValue) {
  EXPECT_EQ(rtl::ParseJson(R"({"sfzjhm":"440301199001011234","n":[1,2]})"),
            nlohmann::json({{"sfzjhm", "440301199001011234"}, {"n", {1, 2}}}));
  // The ordered kind keeps the members in the order of the text.
  EXPECT_EQ(rtl::ParseJson<nlohmann::ordered_json>(R"({"b":1,"a":2})").dump(), R"({"b":1,"a":2})");
}

TEST(JsonParseTest, ErrorsNameTheirKindAndByteButNotTheText) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {R"({"sfzjhm":"440301199001011234)", "JSON parse error 101 at byte 30"},    // breaks off: one past the end
      {R"({"sfzjhm":440301199001011234x})", "JSON parse error 101 at byte 29"},   // no such literal
      {R"({"sfzjhm":"4403011990\u01G"})", "JSON parse error 101 at byte 26"},     // a bad escape
      {R"({"sfzjhm":"440301199001011234"} 4403)", "JSON parse error 101 at byte 36"},  // a value after the value
      {"", "JSON parse error 101 at byte 1"},
      {R"({"sfzjhm":1E400})", "JSON parse error 406 at byte 15"},  // a number too large
      {R"([-440301199001011234e400])", "JSON parse error 406 at byte 24"},
      {Nested(rtl::kMaxJsonDepth + 1), "JSON nested deeper than 512 levels"},
      {Nested(100000), "JSON nested deeper than 512 levels"},
      {R"({"a":)" + Nested(rtl::kMaxJsonDepth) + "}", "JSON nested deeper than 512 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      rtl::ParseJson(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const rtl::EConvertError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_TRUE(rtl::ParseJsonOrDiscarded(c.text).is_discarded());
    EXPECT_TRUE(rtl::ParseJsonOrDiscarded<nlohmann::ordered_json>(c.text).is_discarded());
  }
}

TEST(JsonParseTest, NestingUpToTheLimitIsRead) {
  const nlohmann::json value = rtl::ParseJsonOrDiscarded(Nested(rtl::kMaxJsonDepth));
  ASSERT_FALSE(value.is_discarded());
  EXPECT_EQ(value.dump(), Nested(rtl::kMaxJsonDepth));
  EXPECT_EQ(rtl::ParseJson(R"({"a":)" + Nested(rtl::kMaxJsonDepth - 1) + "}")["a"].dump(),
            Nested(rtl::kMaxJsonDepth - 1));
}

// Brackets and quotes inside strings are text, not nesting.
TEST(JsonParseTest, BracketsInStringsDoNotNest) {
  const std::string text = R"({"a":")" + std::string(rtl::kMaxJsonDepth + 5, '[') + R"(\"{","b":[1]})";
  EXPECT_EQ(rtl::ParseJson(text)["b"], nlohmann::json::array({1}));
}

// A long reply of records reads in one pass: the check of the nesting must not search the array at the end
// of each record (that took minutes for 200,000 records). So 60,000 records in one array cost about what
// they cost in ten arrays of 6,000, where a search per record would make the long array ten times dearer.
TEST(JsonParseTest, ALongArrayOfObjectsReadsInLinearTime) {
  const auto records = [](int from, int count) {
    std::string text = "[";
    for (int i = from; i < from + count; ++i) {
      text += (i > from ? "," : "") + std::string(R"({"xm":"x","n":)") + std::to_string(i) + "}";
    }
    return text + "]";
  };
  const std::string whole = records(0, 60000);
  std::vector<std::string> pieces;
  for (int from = 0; from < 60000; from += 6000) pieces.push_back(records(from, 6000));
  nlohmann::json value;
  const double wholeSeconds = rtl::testing::CpuSecondsOf([&] { value = rtl::ParseJson(whole); });
  nlohmann::json piece;
  const double piecesSeconds = rtl::testing::CpuSecondsOf([&] {
    for (const std::string& text : pieces) piece = rtl::ParseJson(text);
  });
  ASSERT_EQ(value.size(), 60000u);
  EXPECT_EQ(value.back()["n"], 59999);
  EXPECT_EQ(piece.back()["n"], 59999);
  EXPECT_LT(wholeSeconds, rtl::testing::kMostRatio * piecesSeconds) << wholeSeconds << " s against " << piecesSeconds << " s";
}

}  // namespace
