/*
 * Turns member pointers of the HTTP client interface into positions and compares a chosen few with
 * fixed numbers, so that a reordered interface fails here rather than at a caller that relies on
 * the order.
 */
#include <gtest/gtest.h>

#include "common/intf/http_client_intf.h"
#include "common/tests/interface_position.h"

namespace carravel {
namespace {

using common::IHttpClient;
using common::testing::kNoPosition;
using common::testing::PositionOf;

// Landmarks of the client's ninety-nine positions: a gap or an extra operation shifts the ones after it.
TEST(IdHttpObjPositionsTest, OperationsSitAtTheirPositions) {
  if (PositionOf(&IHttpClient::GetVerifyDepth) == kNoPosition) GTEST_SKIP() << "no Itanium x86 member pointers";
  EXPECT_EQ(PositionOf(&IHttpClient::GetVerifyDepth), 1);
  EXPECT_EQ(PositionOf(&IHttpClient::GetUserText), 20);
  EXPECT_EQ(PositionOf(&IHttpClient::GetExtraText), 35);
  // Neighbours such as 35 and 36 pin the border between two runs. An operation added between
  // positions 36 and 55 leaves this check passing and moves SetCertFile to 56.
  EXPECT_EQ(PositionOf(&IHttpClient::SetVerifyDepth), 36);
  EXPECT_EQ(PositionOf(&IHttpClient::SetCertFile), 55);
  EXPECT_EQ(PositionOf(&IHttpClient::SetUserText), 57);
  EXPECT_EQ(PositionOf(&IHttpClient::SetExtraText), 66);
  EXPECT_EQ(PositionOf(&IHttpClient::NewFormEncoder), 67);
  EXPECT_EQ(PositionOf(&IHttpClient::TestConnection), 74);
  EXPECT_EQ(PositionOf(&IHttpClient::PostText), 79);
  EXPECT_EQ(PositionOf(&IHttpClient::PostByJson), 88);
  EXPECT_EQ(PositionOf(&IHttpClient::PostByWinInet), 93);
  EXPECT_EQ(PositionOf(&IHttpClient::GetResponseHeaders), 99);
}

}  // namespace
}  // namespace carravel
