/*
 * Compares the exact text of request bodies in sorted and given order, with and without blanks
 * after colons, including escaped characters and empty objects.
 */
#include "carravel/transport/request_body.h"

#include <gtest/gtest.h>

namespace carravel {
namespace {

struct LayoutCase {
  const char* name;
  RequestBody body;
  const char* expected;
};

// Bytes written by hand from each layout's rule; the serial number goes in after the members.
TEST(RequestBodyTest, EachLayoutWritesItsBytes) {
  // Sorted orders nested keys too, so a comes before z inside n. The blank after a colon appears
  // only at the top level, and a yblsh member that is already there gets the serial number where
  // it stands instead of at the end.
  const LayoutCase cases[] = {
      {"sorted", RequestBody::Sorted({{"djxh", "D1"}, {"data", "税"}, {"n", {{"z", 1}, {"a", true}}}}),
       R"({"data":"税","djxh":"D1","n":{"a":true,"z":1},"yblsh":"S1"})"},
      {"in order", RequestBody::InOrder({{"djxh", "D1"}, {"data", "税"}, {"n", {{"z", 1}}}}, BodyBlanks::None),
       R"({"djxh":"D1","data":"税","n":{"z":1},"yblsh":"S1"})"},
      {"blank after colon",
       RequestBody::InOrder({{"djxh", "D1"}, {"data", "税"}, {"n", {{"z", 1}, {"a", "b"}}}}, BodyBlanks::AfterColon),
       R"({"djxh": "D1","data": "税","n": {"z":1,"a":"b"},"yblsh": "S1"})"},
      {"serial in its place", RequestBody::InOrder({{"yblsh", ""}, {"djxh", "D1"}}, BodyBlanks::AfterColon),
       R"({"yblsh": "S1","djxh": "D1"})"},
  };
  // Taken by copy, because SetSerialNo changes the body and the table is const.
  for (LayoutCase item : cases) {
    SCOPED_TRACE(item.name);
    item.body.SetSerialNo("S1");
    EXPECT_EQ(item.body.Text(), item.expected);
  }
}

TEST(RequestBodyTest, QuotesAndEscapesAsTheJsonLibrary) {
  EXPECT_EQ(RequestBody::InOrder({{"k\"1", "a\\b\n"}}, BodyBlanks::AfterColon).Text(), R"({"k\"1": "a\\b\n"})");
  EXPECT_EQ(RequestBody::Sorted(nlohmann::json::object()).Text(), "{}");
  EXPECT_EQ(RequestBody::InOrder(nlohmann::ordered_json::object(), BodyBlanks::AfterColon).Text(), "{}");
}

}  // namespace
}  // namespace carravel
