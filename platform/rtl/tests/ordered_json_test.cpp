#include "rtl/ordered_json.h"

#include "rtl/json_parse.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

// Every kind of value, nested, comes over whole, its members in the order the value held them.
TEST(OrderedJsonTest, AValueComesOverWholeInItsMembersOrder) {
  nlohmann::json value = ParseJson(
      R"({"xm":"张三","czlx":1,"rate":0.5,"big":18446744073709551615,"flag":true,"none":null,)"
      R"("xzList":[{"xzlxDm":"110","dwbh":"DW001"},[],"a long text that does not fit a short string"],"empty":{}})");
  const nlohmann::ordered_json ordered = ToOrderedJson(std::move(value));
  EXPECT_EQ(ordered.dump(),
            R"({"big":18446744073709551615,"czlx":1,"empty":{},"flag":true,"none":null,"rate":0.5,)"
            R"("xm":"张三","xzList":[{"dwbh":"DW001","xzlxDm":"110"},[],"a long text that does not fit a short string"]})");
}

TEST(OrderedJsonTest, AScalarComesOverAsItIs) {
  EXPECT_EQ(ToOrderedJson(nlohmann::json("职工")).dump(), R"("职工")");
  EXPECT_EQ(ToOrderedJson(nlohmann::json(-7)).dump(), "-7");
  EXPECT_EQ(ToOrderedJson(nlohmann::json()).dump(), "null");
}

}  // namespace
}  // namespace rtl
