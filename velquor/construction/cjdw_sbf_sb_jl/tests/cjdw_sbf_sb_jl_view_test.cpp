// The construction declaration records view through the plug-in's view centre, on the virtual clock:
// the automatic synchronisation once per company in one-year windows (a stored time of any content stops
// it, a failure leaves it empty), the columns and links by state, the details through the hook, payment
// opened, the status cell of a failed declaration, and voiding with its three outcomes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sbf_sb_jl_view.h"
#include "velquor/core/shared_dialogs.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/core/view_registry.h"

namespace velquor {
namespace {

// Builds a record whose id also appears in its date, voucher number and project id, so that a cell
// or a detail can be traced back to its row. The id must be a single digit, since it is appended
// to "2026-12-0". Only sbzt 2 carries a message.
nlohmann::json Record(int id, int sbzt, int jkzt, const std::string& sjly) {
  return {{"id", id},          {"sbrq", "2026-12-0" + std::to_string(id)}, {"sjly", sjly}, {"sbzt", sbzt},
          {"jkzt", jkzt},      {"zje", 1234.5},  {"zgswjgDm", "14403050000"}, {"yzpzxh", "V" + std::to_string(id)},
          {"message", sbzt == 2 ? "工程项目已注销" : ""}, {"mxList", {{{"gcxmId", "GC" + std::to_string(id)}}}}};
}

class CjdwSbfSbJlViewTest : public ::testing::Test {
protected:
  // Puts the scripted component into the library before the service accessors are released, so
  // that the view's later lookups resolve against this fixture's component.
  CjdwSbfSbJlViewTest() : scopedClock(clock) {
    RegisterViewClass(&TFrmCjdwSbfSbJl::StaticClass(), ViewId(kCjdwSbfSbJlMenuCode));
    world.services.library->Register(host::ICjdwSbfSbIntf::IID, component.Get());
    common::ReleaseServiceAccessors();
    // The four records differ in the states that decide the links and texts: declared with jkzt 0,
    // declared with jkzt 2, failed, and sbzt 4. The synchronisation range spans a year and a half
    // and so needs two windows.
    component->Load({{"records",
                      {Record(1, 1, 0, "01"), Record(2, 1, 2, ""), Record(3, 2, 0, "03"), Record(4, 4, 0, "03")}},
                     {"syncRange", {"2019-01-01", "2020-06-30"}},
                     {"SyncSbjl", {{"result", 2}}}},
                    "cjdwSbfSbIntf");
    world.Script({{"QueryJkzt", {{"result", false}}}});
    // Replaces the shared hook with an observer that captures this fixture, so the destructor has
    // to put the former dialog back.
    Dialogs().constructionRecordDetails = [this](const nlohmann::json& rows, const std::string& office) {
      shownDetails.push_back({rows, office});
    };
  }
  // Restores the hook first, because the observer must not outlive the fixture it points to. The
  // view is freed here, while the clock, the world and the component are still alive, since
  // members are destroyed only after this body.
  ~CjdwSbfSbJlViewTest() override {
    Dialogs().constructionRecordDetails = detailDialog;
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Showing the view does not load it at once, so this waits until the journal holds a
  // QueryRecords call. It relies on the journal having none beforehand; with an older call in it
  // the wait would end immediately.
  void Open() {
    view = testing::MenuView<TFrmCjdwSbfSbJl>(kCjdwSbfSbJlMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !Calls("QueryRecords").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("ICjdwSbfSbIntf." + operation);
  }
  std::string StoredTime() {
    std::string value;
    world.services.host.sysParams->GetValue(kCjdwSyncTimeKey, value);
    return value;
  }
  // Reads a whole grid row as text; row 0 holds the captions, so records start at row 1.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < view->Grid()->ColCount(); ++col) cells.push_back(view->Grid()->Cells(col, row));
    return cells;
  }

  // Noon on 2026-12-15, as 0.5 is half a day. Declared before scopedClock and world, so it exists
  // before they are built and outlives them.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.5};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedCjdwSbfSb> component = rtl::MakeCom<host::ScriptedCjdwSbfSb>(world.journal);
  std::vector<std::pair<nlohmann::json, std::string>> shownDetails;
  // The detail dialog its owner filed, put back after the observer.
  const decltype(SharedDialogs::constructionRecordDetails) detailDialog = Dialogs().constructionRecordDetails;
  // Owned by the fixture. A test that frees the view itself must set this to null, or the
  // destructor would free it a second time.
  TFrmCjdwSbfSbJl* view = nullptr;
};

TEST_F(CjdwSbfSbJlViewTest, FirstOpeningSynchronisesInYearWindowsOnce) {
  Open();
  const auto syncs = Calls("SyncSbjl");
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_EQ(syncs[0].arguments, nlohmann::json({"10114403000046211548", 0, "2019-01-01", "2019-12-31", 0, 0, 0, 0}));
  EXPECT_EQ(syncs[1].arguments[2], "2020-01-01");
  EXPECT_EQ(syncs[1].arguments[3], "2020-06-30");
  // Only the part up to the minutes is compared, because the clock may move on while the view
  // opens; the length check of 17 then covers the seconds.
  EXPECT_EQ(StoredTime().substr(0, 15), "20261215 12:00:");  // "YYYYMMDD hh:nn:ss" of the virtual now
  EXPECT_EQ(StoredTime().size(), 17u);
  view->Free();
  view = nullptr;
  // A new view in the same world: the stored time and the journal survive, so an unchanged count
  // of 2 shows that no further synchronisation ran.
  Open();
  EXPECT_EQ(Calls("SyncSbjl").size(), 2u);  // the stored time stops it
}

// The stored text "x" is no time at all and still blocks the synchronisation, so the view checks
// for content and not for a valid date. After it is emptied, the scripted -1 gives one call and
// one message, and because nothing is stored a later opening can try again.
TEST_F(CjdwSbfSbJlViewTest, AnyStoredTimeStopsItAndAFailureLeavesItEmpty) {
  world.services.host.sysParams->SetValue(kCjdwSyncTimeKey, "x");
  Open();
  EXPECT_TRUE(Calls("SyncSbjl").empty());
  view->Free();
  view = nullptr;
  world.services.host.sysParams->SetValue(kCjdwSyncTimeKey, "");
  component->Script().Load({{"SyncSbjl", {{"result", -1}, {"error", "10042 网络超时"}}}}, "cjdwSbfSbIntf", {});
  Open();
  EXPECT_EQ(Calls("SyncSbjl").size(), 1u);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"同步失败：10042 网络超时"});
  EXPECT_EQ(StoredTime(), "");
}

// The stored time keeps the automatic synchronisation out of this test.
TEST_F(CjdwSbfSbJlViewTest, RowsShowLinksByState) {
  world.services.host.sysParams->SetValue(kCjdwSyncTimeKey, "20261201 08:00:00");
  Open();
  ASSERT_EQ(view->Grid()->RowCount(), 5);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "2026-12-01", "自主申报", "申报成功", "未缴费", "1,234.50",
                                               "国家税务总局深圳市南山区税务局", "税务生成", "V1", "查看", "缴费", "作废"}));
  // Columns 9 to 11 are the links. Record 2, with an empty sjly and jkzt 2, keeps the payment link
  // but has no voiding link; the failed record 3 keeps only the details link.
  const std::vector<std::string> second = Row(2), third = Row(3);
  EXPECT_EQ(second[2], "核定申报");
  EXPECT_EQ(std::vector<std::string>(second.begin() + 9, second.end()), (std::vector<std::string>{"查看", "缴费", ""}));
  EXPECT_EQ(third[4], "");  // the payment state only for declared records
  EXPECT_EQ(std::vector<std::string>(third.begin() + 9, third.end()), (std::vector<std::string>{"查看", "", ""}));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");

  // The hook receives the record's mxList and its zgswjgDm, the code and not the office name that
  // the grid shows.
  view->GridClickCell(1, 9);
  ASSERT_EQ(shownDetails.size(), 1u);
  EXPECT_EQ(shownDetails[0].first, nlohmann::json({{{"gcxmId", "GC1"}}}));
  EXPECT_EQ(shownDetails[0].second, "14403050000");
  Dialogs().constructionRecordDetails = detailDialog;  // the query views' detail dialog itself
  int detailRows = -1;
  std::string detailOffice;
  // The handler has to be queued before the click, because the click returns only once the modal
  // form is closed. The handler therefore also closes the form itself.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    EXPECT_EQ(form.ClassType().ClassName(), "TFrmCjdwSbfSbJlMx");
    auto& detailGrid = dynamic_cast<grid::TAdvStringGrid&>(*form.FindComponent("gridDetail"));
    detailRows = detailGrid.RowCount();
    detailOffice = detailGrid.Cells(15, 1);
    form.Close();
  });
  view->GridClickCell(1, 9);
  EXPECT_EQ(detailRows, 2);  // caption row and the record's one detail
  EXPECT_EQ(detailOffice, "国家税务总局深圳市南山区税务局");
  view->GridClickCell(2, 10);
  const auto opened = world.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-05-01-00");
  EXPECT_EQ(opened[0].second, "");
  view->GridClickCell(1, 3);  // not failed: nothing
  // Row 3 is the failed record, so its status cell shows the stored message; the click on row 1
  // before it added none, which is why one message is expected.
  view->GridClickCell(3, 3);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"工程项目已注销"});

  // The chosen status reaches the query as the text "2", and the one failed record plus the
  // caption row makes two rows.
  world.driver.Pick(*view, "cbbZt", "申报失败");
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("QueryRecords").back().arguments[0], nlohmann::json({{"sbzt", "2"}}));
  EXPECT_EQ(view->Grid()->RowCount(), 2);
}

// Each case starts from one declared record and scripts what voiding it brings. In the first,
// feedback 3 is followed by 4, so the view must ask more than once; in the second it never gets
// past 3, and the bound of 90 calls shows that the asking ends. An unsent request leaves the
// status as it was.
TEST_F(CjdwSbfSbJlViewTest, VoidingOutcomes) {
  struct Case {
    const char* name;
    nlohmann::json outcome;
    std::string message;
    std::string status;
  };
  const Case cases[] = {
      {"voided", {{"sbzt", 3}, {"feedback", {{{"sbzt", 3}}, {{"sbzt", 4}}}}}, "作废成功", "作废成功"},
      {"still pending", {{"sbzt", 3}, {"feedback", {{{"sbzt", 3}}}}}, "作废处理中，请稍候获取结果", "处理中"},
      {"refused", {{"sbzt", 3}, {"feedback", {{{"sbzt", 5}, {"code", "E09"}, {"message", "已缴费"}}}}},
       "作废失败：【E09】已缴费", "作废失败"},
      {"not sent", {{"sent", false}, {"error", "证书无效"}}, "作废失败：证书无效", "申报成功"},
  };
  world.services.host.sysParams->SetValue(kCjdwSyncTimeKey, "20261201 08:00:00");
  for (const Case& each : cases) {
    component->Load({{"records", {Record(1, 1, 0, "01")}}, {"voidOutcomes", {{"1", each.outcome}}}},
                    "cjdwSbfSbIntf");
    Open();
    // The refusal comes first and must send nothing. Both clicks ask the question, so it appears
    // twice before the outcome's message.
    world.services.host.ui->QueueAnswer(2);  // no
    view->GridClickCell(1, 11);
    EXPECT_TRUE(Calls("VoidDeclaration").empty()) << each.name;
    world.services.host.ui->QueueAnswer(1);  // yes
    view->GridClickCell(1, 11);
    EXPECT_EQ(world.Messages(), (std::vector<std::string>{"是否作废本条记录？", "是否作废本条记录？", each.message}))
        << each.name;
    EXPECT_EQ(view->Grid()->Cells(3, 1), each.status) << each.name;
    EXPECT_LE(Calls("FetchVoidResult").size(), 90u) << each.name;
    view->Free();
    view = nullptr;
    // Without this the next Open would find the old QueryRecords call and stop waiting too early,
    // and the check for no VoidDeclaration would count the previous case's call.
    world.journal->Clear();
  }
}

}  // namespace
}  // namespace velquor
