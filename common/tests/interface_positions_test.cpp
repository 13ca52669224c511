/*
 * Pins the virtual table layout of the plug-in interfaces. PositionOf works out the slot of each
 * listed operation from its member pointer, and one loop compares the result with a literal
 * number. The numbers are the contract with callers that were built separately, so a mismatch
 * means the interface declaration has moved, not that the number should follow it. Where member
 * pointers can't be decoded the whole test is skipped.
 */
#include <gtest/gtest.h>

#include "common/intf/base_data_pack_intf.h"
#include "common/intf/czy_intf.h"
#include "common/intf/data_vo_intf.h"
#include "common/intf/dwjfwgldj_intf.h"
#include "common/intf/group_service_intf.h"
#include "common/intf/items_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/query_condition_intf.h"
#include "common/intf/request_intf.h"
#include "common/intf/share_data_intf.h"
#include "common/intf/sqlite_db_intf.h"
#include "common/tests/interface_position.h"

namespace common {
namespace {

using testing::kNoPosition;
using testing::PositionOf;

// Each operation sits at the position the other plug-ins call it by; a gap or an extra operation
// shifts every later one.
TEST(InterfacePositionsTest, OperationsSitAtTheirPositions) {
  // One probe stands for the whole table, since the layout depends on the platform and not on the
  // interface. Without it every row would compare -1 with its number and fail on other processors.
  // GTEST_SKIP returns from the test, so the table below is not evaluated then.
  if (PositionOf(&IBaseIntf::GetErrorMsg) == kNoPosition) GTEST_SKIP() << "no Itanium x86 member pointers";
  struct Case {
    const char* name;
    int position;
    // Counted from 1 after the three reference-counting slots, so no valid row holds 0 or -1; an
    // operation that stops being virtual yields -1 and fails its row.
    int expected;
  };
  // Example for SetErrorMsg on x86-64: it is the fifth slot, byte offset 32, so its member pointer
  // holds 33; (33 - 1) / 8 = 4, and 4 - 3 + 1 = 2. With 4-byte pointers the offset is 16 and the
  // result is the same. The cast on ICode_Name_Items::SetItem names the exact signature wanted,
  // the one taking an ICode_Name_Item.
  const Case cases[] = {
      {"IBaseIntf::SetErrorMsg", PositionOf(&IBaseIntf::SetErrorMsg), 2},
      {"INetCommIntf::NewRequest", PositionOf(&INetCommIntf::NewRequest), 4},
      {"INetCommIntf::HttpPost", PositionOf(&INetCommIntf::HttpPost), 5},
      {"INetCommIntf::NewNetComm", PositionOf(&INetCommIntf::NewNetComm), 7},
      {"INetCommIntf::NewBatchNo", PositionOf(&INetCommIntf::NewBatchNo), 9},
      {"INetCommIntf::TestConnection", PositionOf(&INetCommIntf::TestConnection), 3},
      {"INetCommIntf::Init", PositionOf(&INetCommIntf::Init), 6},
      {"INetCommIntf::NewHttpClient", PositionOf(&INetCommIntf::NewHttpClient), 8},
      {"INetCommIntf::FetchAsynResponse", PositionOf(&INetCommIntf::FetchAsynResponse), 11},
      {"INetCommIntf::GetResponseHeaders", PositionOf(&INetCommIntf::GetResponseHeaders), 13},
      {"INetCommIntf::PlainPost", PositionOf(&INetCommIntf::PlainPost), 14},
      {"INetCommIntf::asynRequestResponse", PositionOf(&INetCommIntf::asynRequestResponse), 17},
      {"INetCommIntf::GetTaskURL", PositionOf(&INetCommIntf::GetTaskURL), 18},
      {"INetCommIntf::HttpPostEx", PositionOf(&INetCommIntf::HttpPostEx), 19},
      {"INetCommIntf::FetchAsynResponseEx", PositionOf(&INetCommIntf::FetchAsynResponseEx), 20},
      {"TRequest::SetTag", PositionOf(&TRequest::SetTag), 20},
      {"IBaseDataPackIntf::Sort", PositionOf(&IBaseDataPackIntf::Sort), 14},
      {"IDwjfwgldjDAORIntf::GetId", PositionOf(&IDwjfwgldjDAORIntf::GetId), 15},
      {"IDwjfwgldjDAORIntf::UpdateReviewResults", PositionOf(&IDwjfwgldjDAORIntf::UpdateReviewResults), 43},
      {"IGroupTreeNodes::GetId", PositionOf(&IGroupTreeNodes::GetId), 15},
      {"IGroupTreeNodes::GetFullName", PositionOf(&IGroupTreeNodes::GetFullName), 20},
      {"IGroupService::BeginTransaction", PositionOf(&IGroupService::BeginTransaction), 3},
      {"IGroupService::GetGroupFullName", PositionOf(&IGroupService::GetGroupFullName), 11},
      {"IGroupServiceDAO::FindOrAddGroupPath", PositionOf(&IGroupServiceDAO::FindOrAddGroupPath), 14},
      {"IKjywrInfo::LoadFromJson", PositionOf(&IKjywrInfo::LoadFromJson), 58},
      {"ISQLiteCursor::Next", PositionOf(&ISQLiteCursor::Next), 22},
      {"ISQLiteDb::Query", PositionOf(&ISQLiteDb::Query), 3},
      {"IDataVO::Remove", PositionOf(&IDataVO::Remove), 24},
      {"ICzyService::SetLoginPwd", PositionOf(&ICzyService::SetLoginPwd), 9},
      {"IBusinessObject::IndexOfProp", PositionOf(&IBusinessObject::IndexOfProp), 16},
      {"IQueryCondition::Clear", PositionOf(&IQueryCondition::Clear), 31},
      {"IItems::Add", PositionOf(&IItems::Add), 10},
      {"ICode_Name_Item::AssignCodeName", PositionOf(&ICode_Name_Item::AssignCodeName), 22},
      {"ICode_Name_Items::SetItem",
       PositionOf(static_cast<void (ICode_Name_Items::*)(int32_t, ICode_Name_Item*)>(&ICode_Name_Items::SetItem)), 13},
      {"ICode_Name_Items::AssignCodeNames", PositionOf(&ICode_Name_Items::AssignCodeNames), 17},
      {"IErrorInfo::SetErrorFmt", PositionOf(&IErrorInfo::SetErrorFmt), 9},
      {"IShareDataInf::SetValue", PositionOf(&IShareDataInf::SetValue), 3},
      {"IShareDataInf::Save", PositionOf(&IShareDataInf::Save), 6},
      {"IShareDataInf::SetTestDebugRule", PositionOf(&IShareDataInf::SetTestDebugRule), 20},
  };
  // EXPECT lets the loop go on after a mismatch, so one run names every shifted operation; the
  // first failing row of an interface is the best place to look for the change.
  for (const Case& c : cases) EXPECT_EQ(c.position, c.expected) << c.name;
}

}  // namespace
}  // namespace common
