/*
 * Pins the positions of selected operations in the transport and shared-data interfaces, so that
 * adding, removing or moving a declaration before one of them fails here.
 */
#include <gtest/gtest.h>

#include "common/intf/http_stream_intf.h"
#include "common/intf/share_data_intf.h"
#include "common/tests/interface_position.h"

namespace carravel {
namespace {

using common::testing::kNoPosition;
using common::testing::PositionOf;

// The last operation of each interface sits at its position: a gap or an extra operation shifts it.
TEST(TransportPositionsTest, OperationsSitAtTheirPositions) {
  // One probe decides for the whole test: where positions cannot be read, the comparisons below
  // would fail without saying anything about the interfaces.
  if (PositionOf(&common::IFormData::GetCount) == kNoPosition) GTEST_SKIP() << "no Itanium x86 member pointers";
  EXPECT_EQ(PositionOf(&common::IFormData::Clear), 8);
  EXPECT_EQ(PositionOf(&common::IFormDataEncoder::SaveToStream), 17);
  EXPECT_EQ(PositionOf(&common::IResponseData::LoadFromStream), 14);
  EXPECT_EQ(PositionOf(&common::IFormDataDecoder::SetContentType), 18);
  EXPECT_EQ(PositionOf(&common::IJWHttpResponse::SaveDataToStream), 17);
  EXPECT_EQ(PositionOf(&common::IShareDataInf::FindControl), 12);
  // With FindControl right at 12 and this one wrong, the shift lies after position 12.
  EXPECT_EQ(PositionOf(&common::IShareDataInf::SetModuleRunState), 19);
  EXPECT_EQ(PositionOf(&common::IModuleViewDataInf::ToJson), 19);
  EXPECT_EQ(PositionOf(&common::IModuleViewDataInf::SetRectFromControl), 22);
  EXPECT_EQ(PositionOf(&common::IControlDefInf::SetValue), 15);
}

}  // namespace
}  // namespace carravel
