#include <gtest/gtest.h>

#include "carravel/transport/http_stream_intf.h"
#include "common/intf/share_data_intf.h"
#include "common/tests/interface_position.h"

namespace carravel {
namespace {

using common::testing::kNoPosition;
using common::testing::PositionOf;

// The last operation of each interface sits at its position: a gap or an extra operation shifts it.
TEST(TransportPositionsTest, OperationsSitAtTheirPositions) {
  if (PositionOf(&IFormData::GetCount) == kNoPosition) GTEST_SKIP() << "no Itanium x86 member pointers";
  EXPECT_EQ(PositionOf(&IFormData::Clear), 8);
  EXPECT_EQ(PositionOf(&IFormDataEncoder::SaveToStream), 17);
  EXPECT_EQ(PositionOf(&IResponseData::LoadFromStream), 14);
  EXPECT_EQ(PositionOf(&IFormDataDecoder::SetContentType), 18);
  EXPECT_EQ(PositionOf(&IJWHttpResponse::SaveDataToStream), 17);
  EXPECT_EQ(PositionOf(&IShareDataInf::FindControl), 12);
  EXPECT_EQ(PositionOf(&IShareDataInf::SetModuleRunState), 19);
  EXPECT_EQ(PositionOf(&IModuleViewDataInf::ToJson), 19);
  EXPECT_EQ(PositionOf(&IModuleViewDataInf::SetRectFromControl), 22);
  EXPECT_EQ(PositionOf(&IControlDefInf::SetValue), 15);
}

}  // namespace
}  // namespace carravel
