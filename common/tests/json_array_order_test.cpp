#include "common/common_utils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace common {
namespace {

using nlohmann::json;

// The "i" members of the rows, in order.
json Order(const json& rows) {
  json ids = json::array();
  for (const json& row : rows) ids.push_back(row["i"]);
  return ids;
}

using Sorter = void (*)(json&, const std::vector<std::string>&, bool);

// The "i" members of a copy of the rows after sorting it.
json SortedOrder(json rows, Sorter sort, const std::vector<std::string>& fields, bool ascending) {
  sort(rows, fields, ascending);
  return Order(rows);
}

TEST(JsonArrayOrderTest, SortIgnoresLetterCaseAndSwapsPairwise) {
  const json rows = rtl::ParseJson(R"([{"n":"b","i":1},{"n":"A","i":2},{"n":"a","i":3},{"n":"C","i":4}])");
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::SortJsonArray, {"n"}, true), rtl::ParseJson("[2,3,1,4]"));
  // Row 1 is swapped with C, then A with b: the equal keys A and a end as a, A.
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::SortJsonArray, {"n"}, false), rtl::ParseJson("[4,1,3,2]"));
  // Position 0 takes "a" from the end: the two "b" end in reverse order.
  const json twoB = rtl::ParseJson(R"([{"n":"b","i":1},{"n":"b","i":2},{"n":"a","i":3}])");
  EXPECT_EQ(SortedOrder(twoB, TCommonUtils::SortJsonArray, {"n"}, true), rtl::ParseJson("[3,2,1]"));
}

// The walk as written: every row against every later one, texts compared each time.
json LiteralExchangeWalk(json rows, bool ascending) {
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t k = i + 1; k < rows.size(); ++k) {
      const int result = rtl::CompareText(rows[i]["n"].get<std::string>(), rows[k]["n"].get<std::string>());
      if (ascending ? result > 0 : result < 0) std::swap(rows[i], rows[k]);
    }
  }
  return Order(rows);
}

TEST(JsonArrayOrderTest, SortPlacesEqualKeysAsTheLiteralWalkDoes) {
  std::mt19937 random(1215);
  const char* keys[] = {"a", "A", "b", "B", "ab", "aB", "", "社", "c1", "C1"};
  for (int round = 0; round < 300; ++round) {
    json rows = json::array();
    const int count = static_cast<int>(random() % 40);
    const size_t alphabet = 1 + random() % std::size(keys);
    for (int i = 0; i < count; ++i) rows.push_back({{"n", keys[random() % alphabet]}, {"i", i}});
    for (bool ascending : {true, false}) {
      ASSERT_EQ(SortedOrder(rows, TCommonUtils::SortJsonArray, {"n"}, ascending), LiteralExchangeWalk(rows, ascending))
          << rows.dump() << (ascending ? " ascending" : " descending");
    }
  }
}

TEST(JsonArrayOrderTest, KeyConcatenatesTheFields) {
  // Keys "20231", "202212", "2023" + "" (no month).
  const json rows = rtl::ParseJson(R"([{"y":"2023","m":1,"i":1},{"y":"2022","m":12,"i":2},{"y":"2023","i":3}])");
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::SortJsonArray, {"y", "m"}, true), rtl::ParseJson("[2,3,1]"));
}

TEST(JsonArrayOrderTest, NullReadsAsTextOrEmpty) {
  const json rows = rtl::ParseJson(R"([{"k":"o","i":1},{"k":null,"i":2},{"k":"m","i":3}])");
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::SortJsonArray, {"k"}, true), rtl::ParseJson("[3,2,1]"));  // "m" < "null" < "o"
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::QuickSortJsonArray, {"k"}, true), rtl::ParseJson("[2,3,1]"));  // "" first
}

TEST(JsonArrayOrderTest, QuickSortComparesBytesAroundTheMiddleRow) {
  // The pivots (B, then a) swap the two "a" rows.
  const json rows = rtl::ParseJson(R"([{"k":"a","i":1},{"k":"B","i":2},{"k":"a","i":3},{"k":"社","i":4}])");
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::QuickSortJsonArray, {"k"}, true), rtl::ParseJson("[2,3,1,4]"));
  EXPECT_EQ(SortedOrder(rows, TCommonUtils::QuickSortJsonArray, {"k"}, false), rtl::ParseJson("[4,3,1,2]"));
  EXPECT_EQ(SortedOrder(json::array(), TCommonUtils::QuickSortJsonArray, {"k"}, true), json::array());
}

TEST(JsonArrayOrderTest, GroupKeepsFirstAppearanceAndInnerOrder) {
  json rows = rtl::ParseJson(
      R"([{"k":"x","i":0},{"k":"y","i":1},{"k":"X","i":2},{"k":"z","i":3},{"k":"y","i":4},{"k":null,"i":5},)"
      R"({"k":"w","i":6},{"k":"NULL","i":7}])");
  TCommonUtils::GroupJsonArray(rows, {"k"});
  EXPECT_EQ(Order(rows), rtl::ParseJson("[0,2,1,4,3,5,7,6]"));
}

TEST(JsonArrayOrderTest, NullStaysAndOtherValuesAreRefused) {
  json nothing;
  TCommonUtils::SortJsonArray(nothing, {"k"}, true);
  TCommonUtils::GroupJsonArray(nothing, {"k"});
  EXPECT_TRUE(nothing.is_null());
  json object = rtl::ParseJson(R"({"k":1})");
  EXPECT_THROW(TCommonUtils::QuickSortJsonArray(object, {"k"}, true), rtl::EConvertError);
  EXPECT_THROW(TCommonUtils::GroupJsonArray(object, {"k"}), rtl::EConvertError);
}

}  // namespace
}  // namespace common
