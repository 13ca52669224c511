/*
 * Pins how a header list stores, replaces and prints its entries: names match without regard to
 * case, and the text is joined by CRLF with none at the end.
 */
#include "brannoch/http/header_list.h"

#include <gtest/gtest.h>

namespace {

using brannoch::TIdHeaderList;

TEST(HeaderListTest, SetValueReplacesInPlaceOrRemovesWhileAddValueKeepsEmptyValues) {
  TIdHeaderList headers;
  headers.AddValue("Cookie", "");
  headers.AddValue("Accept", "a");
  headers.AddValue("X-Id", "1");
  headers.AddValue("accept", "b");
  headers.SetValue("ACCEPT", "c");  // first place kept, repeats dropped
  EXPECT_EQ(headers.Text(), "Cookie:\r\nAccept: c\r\nX-Id: 1");
  EXPECT_EQ(headers.Values("cookie"), "");
  EXPECT_EQ(headers.IndexOfName("COOKIE"), 0);
  headers.SetValue("x-id", "");
  // Removing a name that is not in the list changes nothing.
  headers.SetValue("ip", "");
  EXPECT_EQ(headers.Text(), "Cookie:\r\nAccept: c");
  headers.SetValue("New", "v");
  EXPECT_EQ(headers.Name(2), "New");
}

TEST(HeaderListTest, TextRoundTripsThroughSetText) {
  TIdHeaderList headers;
  // Mixes CRLF with bare LF, pads a value with spaces and ends in a line without a colon.
  headers.SetText("Cookie:\r\nsequenceid: 7\n\nHost:  example \r\nbare");
  EXPECT_EQ(headers.Count(), 4);
  EXPECT_EQ(headers.Values("Host"), "example");
  EXPECT_EQ(headers.Text(), "Cookie:\r\nsequenceid: 7\r\nHost: example\r\nbare:");
}

}  // namespace
