// The insured-registration query: the button's enabling, the checks, the query's failures, only the
// company's own accounts kept, the payment state, and the detail built from the answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_service.h"
#include "host/ui_service.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/employee/zgcbdjxxcx_view.h"
#include "velquor/employee/insured_registrations.h"
#include "velquor/core/tests/employee_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// 王芳: one unit of the company's (open period twice) and one of another company.
constexpr const char* kInsuredAnswers = R"({"insuredRegistrations": [
  {"xm": "王芳", "zjlx": "201", "zjhm": "440301198805060042", "resultCode": "0", "xb": "2", "csrq": "1988-05-06",
   "units": [{"dwbh": "DW001", "sbjbjgDm": "440305000", "grbh": "P01",
              "periods": [{"xzlxDm": "210", "tslbDm": "", "ksny": "2019-01", "zzny": "2099-12"},
                          {"xzlxDm": "110", "tslbDm": "", "ksny": "2019-01", "zzny": "2099-12"},
                          {"xzlxDm": "110", "tslbDm": "", "ksny": "2019-01", "zzny": "2099-12"}]},
             {"dwbh": "DW777", "sbjbjgDm": "440305000", "grbh": "Q09",
              "periods": [{"xzlxDm": "110", "tslbDm": "", "ksny": "2010-01", "zzny": "2012-12"}]}]},
  {"xm": "赵强", "zjlx": "201", "zjhm": "440301197001010011", "resultCode": "0", "xb": "1",
   "units": [{"dwbh": "DW777", "sbjbjgDm": "440305000", "grbh": "Q10", "periods": []}]},
  {"xm": "孙丽", "zjlx": "201", "zjhm": "440301197001010022", "resultCode": "1"}
]})";

// The second base supplies the services, the driver and the scripted company service, and is
// complete before the constructor below uses them.
class ZgcbdjxxcxViewTest : public ::testing::Test, public velquor::testing::EmployeeViewWorld {
protected:
  ZgcbdjxxcxViewTest() {
    RegisterViewClass(&TfrmZgcbdjxxcx::StaticClass(), ViewId(kZgcbdjxxcxMenuCode));
    services.host.employees->LoadInsuredRegistrations(rtl::ParseJson(kInsuredAnswers));
    // An account key is the unit number and the agency code joined by an underscore. The answers
    // also contain unit DW777, which is not in this list and so belongs to another company.
    companyService->Script().Load(
        rtl::ParseJson(R"({"GetInsuranceAccountKeys": {"out": {"list": ["DW001_440305000", "DW002_440305000"]}}})"),
        "companyService", {});
  }
  ~ZgcbdjxxcxViewTest() override {
    // The view goes first, while the services it may use still exist, since the base holding them
    // is destroyed after this body. The pointer stays null in a test that never opens the view.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  void Open() {
    view = testing::MenuView<TfrmZgcbdjxxcx>(kZgcbdjxxcxMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
  }
  void Fill(const std::string& xm, const std::string& zjlxName, const std::string& zjhm) {
    driver.Type(*view->edtXm, xm);
    // The type is looked up by its name, so the test does not depend on the order of the list.
    view->cbbZjlx->SetItemIndex(view->cbbZjlx->Items().IndexOf(zjlxName));
    // Called by hand after the index is set from code. The number typed last has to update the
    // button without such a call, which the tests rely on.
    view->QueryFieldChange(nullptr);
    driver.Type(*view->edtZjhm, zjhm);
  }
  // Owned by the fixture, which frees it in its destructor.
  TfrmZgcbdjxxcx* view = nullptr;
};

TEST_F(ZgcbdjxxcxViewTest, SearchIsEnabledOnlyWithAllThreeFields) {
  Open();
  EXPECT_FALSE(view->btnSearch->Enabled());
  EXPECT_EQ(view->cbbZjlx->Items()[0], "请选择");
  driver.Type(*view->edtXm, "王芳");
  view->cbbZjlx->SetItemIndex(view->cbbZjlx->Items().IndexOf("居民身份证"));
  // This text is the prompt of the box and must count as no input.
  view->edtZjhm->SetText("支持模糊查询");
  view->QueryFieldChange(nullptr);
  EXPECT_FALSE(view->btnSearch->Enabled());
  driver.Type(*view->edtZjhm, "");
  // Blanks around a number do not make the field count as empty.
  view->edtZjhm->SetText(" 44030 ");
  view->QueryFieldChange(nullptr);
  EXPECT_TRUE(view->btnSearch->Enabled());
  // Entry 0 is the invitation to choose, so selecting it is the same as having no type.
  view->cbbZjlx->SetItemIndex(0);
  view->QueryFieldChange(nullptr);
  EXPECT_FALSE(view->btnSearch->Enabled());
  // The checks in their order, should the button be clicked anyway.
  view->btnSearchClick(nullptr);
  EXPECT_EQ(LastBox(), "请选择证件类型。");
  // The type is still not chosen at this point, so a box about the name proves that the name is
  // checked before the type.
  view->edtXm->SetText(" ");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(LastBox(), "请输入查询条件[姓名]");
  view->btnResetClick(nullptr);
  EXPECT_EQ(view->edtXm->Text(), "");
  EXPECT_FALSE(view->btnSearch->Enabled());
}

// The answer holds two units of this person, one of them foreign; the person must stay in the list
// with the own unit alone.
TEST_F(ZgcbdjxxcxViewTest, APersonOfTheCompanyShowsWithTheOwnUnitsOnly) {
  Open();
  Fill("王芳", "居民身份证", "440301198805060042");
  ASSERT_TRUE(view->btnSearch->Enabled());
  driver.Click(*view->btnSearch);
  // One query, made with the company's registration number and not with the person's data.
  EXPECT_EQ(services.host.employees->InsuredQueries(), std::vector<std::string>{"10114403000046211548"});
  grid::TAdvStringGrid& grid = *view->Grid();
  // The heading and one person, however many units or periods the person has.
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cells(0, 1), "王芳");
  EXPECT_EQ(grid.Cells(1, 1), "女");
  EXPECT_EQ(grid.Cells(2, 1), "居民身份证");
  EXPECT_EQ(grid.Cells(4, 1), "1988-05-06");
  // The own periods run to 2099-12, so the person counts as paying; the foreign one ended in 2012.
  EXPECT_EQ(grid.Cells(5, 1), "正常缴费");
  EXPECT_EQ(grid.Cells(6, 1), "查看");
  EXPECT_EQ(view->Persons()[0]["units"].size(), 1u);  // DW777 is another company's
  // The button must be usable again once the answer is in.
  EXPECT_TRUE(view->btnSearch->Enabled());
  vcl::RenderToPng(*view, M7_BIN_DIR "/zgcbdjxxcx.png");

  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TfrmYgcbxxMx&>(form);
    ASSERT_TRUE(driver.WaitUntil([&] { return !detail.lblXm->Caption().empty(); }, 5000));
    grid::TAdvStringGrid& rows = detail.Grid();
    ASSERT_EQ(rows.RowCount(), 3);  // the repeated period once
    EXPECT_EQ(rows.Cells(0, 1), "DW001");
    EXPECT_EQ(rows.Cells(5, 1), "2019-01");
    detail.btnCloseClick(nullptr);
  });
  // The argument is the row of the grid, where row 0 is the heading, so 1 is the first person.
  view->OpenDetail(1);
  // If no detail had opened, the prepared answer would still be waiting and its checks would never
  // have run.
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
}

// Three different ends without a result: a person with foreign units alone, an answer that reports
// a failure for the person, and a query that fails as a whole.
TEST_F(ZgcbdjxxcxViewTest, FailuresAndForeignPersonsAreReported) {
  Open();
  Fill("赵强", "居民身份证", "440301197001010011");
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "查询职工不属于当前社保户");
  // The grid shows no person: its one data row has height 0.
  EXPECT_EQ(view->Grid()->RowHeights(1), 0);

  view->btnResetClick(nullptr);
  Fill("孙丽", "居民身份证", "440301197001010022");
  // This person's resultCode is "1" and not "0", which leads to the message about missing
  // insurance data.
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "查询失败，失败原因：该职工在该单位下不存在有效参保信息。");

  // Replaces the answers while the fields keep their values, so the next click repeats the search
  // without filling them again.
  services.host.employees->LoadInsuredRegistrations(rtl::ParseJson(R"({"insuredQueryError": "网络连接失败"})"));
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "查询失败，失败原因：网络连接失败");
  // A failed query has to release the button too, or the user could not try again.
  EXPECT_TRUE(view->btnSearch->Enabled());
}

TEST(InsuredRegistrationsTest, PaymentStateAndDetailRows) {
  const json person = rtl::ParseJson(kInsuredAnswers)["insuredRegistrations"][0];
  struct StateCase {
    const char* month;
    const char* state;
  };
  // The open period runs from 2019-01 to 2099-12. Both end months still count as paying, and the
  // month just before and the month just after do not.
  for (const StateCase& c : {StateCase{"2019-01", "正常缴费"}, StateCase{"2099-12", "正常缴费"},
                             StateCase{"2100-01", "停止缴费"}, StateCase{"2018-12", "停止缴费"}}) {
    // A new copy for each month, because KeepOwnAccounts changes the list it is given.
    json own = json::array({person});
    KeepOwnAccounts(own, {"DW001_440305000"});
    EXPECT_EQ(PaymentState(own[0], c.month), c.state) << c.month;
  }
  // The person is passed unfiltered: four periods over both units, one of them repeated, leave
  // three rows. They come ordered by type, since 210 is first in the answer and last here.
  const json rows = DetailRegistrations(person);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["xzlx_dm"], "110");
  EXPECT_EQ(rows[2]["xzlx_dm"], "210");
  json none = json::array({person});
  // The unit number is right but the agency differs, so both parts of the key have to match. A
  // person left without units is removed from the list.
  KeepOwnAccounts(none, {"DW001_440306000"});
  EXPECT_TRUE(none.empty());
}

TEST(InsuredRegistrationsTest, OnlyRowsEqualValueForValueAreDroppedFromTheDetail) {
  // The second period differs from the first, yet joined without a separator both read "1102019-012019-12".
  const json person = rtl::ParseJson(R"({"units": [{"dwbh": "DW001", "sbjbjgDm": "440305000", "grbh": "P01",
    "periods": [{"xzlxDm": "110", "tslbDm": "", "ksny": "2019-01", "zzny": "2019-12"},
                {"xzlxDm": "110", "tslbDm": "2019-01", "ksny": "", "zzny": "2019-12"},
                {"xzlxDm": "110", "tslbDm": "", "ksny": "2019-01", "zzny": "2019-12"}]}]})");
  const json rows = DetailRegistrations(person);
  // The first and third periods are equal and give one row; the second stays.
  ASSERT_EQ(rows.size(), 2u);
  // The tslbDm of a period becomes rycbtslb_dm: it is empty in one row and "2019-01" in the other.
  EXPECT_NE(rows[0]["rycbtslb_dm"], rows[1]["rycbtslb_dm"]);
}

}  // namespace
}  // namespace velquor
