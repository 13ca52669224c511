// The retirees' pension-amount view and its addition dialog over the pension service's stand-in: the
// query's checks in order, the listed items with their "撤销" links, revocation, the dialog's checks and
// the listing of an added person.

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/jxyltxj/jxyltxj_view.h"
#include "velquor/wage/jxyltxj/jxyltxj_xz_dialog.h"
#include "velquor/wage/tests/amount_keys_check.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// Two items for one person, one revocable and one not, plus an item of a second person that a
// query for the first must leave out. The third item has no monthTo at all, while the first has an
// empty one.
constexpr char kPensions[] = R"({"items": [
  {"name": "刘芳", "idType": "201", "idNumber": "110101195501011234", "agency": "440305000", "amount": "3200.00",
   "monthFrom": "2025-01", "monthTo": "", "handlingTime": "2025-01-05 10:00:00", "revocable": "Y"},
  {"name": "刘芳", "idType": "201", "idNumber": "110101195501011234", "agency": "440305000", "amount": "3000.00",
   "monthFrom": "2024-01", "monthTo": "2024-12", "handlingTime": "2024-01-03 09:00:00", "revocable": "N"},
  {"name": "陈刚", "idType": "201", "idNumber": "110101195602022345", "agency": "440305000", "amount": "2800.00",
   "monthFrom": "2025-01", "handlingTime": "2025-01-06 10:00:00", "revocable": "Y"}]})";

// Drives the real view and dialog against scripted services. A test calls Open first, then Query
// or Add, and checks the grid, the last message box and the journal of service calls.
class JxyltxjViewTest : public ::testing::Test, public testing::WageViewClock, public testing::EmployeeViewWorld {
protected:
  JxyltxjViewTest() {
    RegisterViewClass(&TfrmJxyltxj::StaticClass(), ViewId(kJxyltxjMenuCode));
    Pensions().Load(rtl::ParseJson(kPensions), "jxyltxjIntf");
    // One agency code makes the dialog's agency combo two entries long, which is why FillGood
    // selects index 1.
    companyService->Script().Load(rtl::ParseJson(R"({"GetAgencyCodes": {"out": {"codes": ["440305000"]}}})"),
                                  "companyService", {});
  }
  // The view holds service references, so it is freed before the host protocol is shut down.
  ~JxyltxjViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::ScriptedPensionAmounts& Pensions() { return *services.host.components.pensionAmounts; }
  // ASSERT_NE needs a function returning void; when it fails, it leaves only this helper, not the
  // calling test.
  void Open() {
    view = testing::MenuView<TfrmJxyltxj>(kJxyltxjMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    vcl::Application->ProcessMessages();
  }
  // Leaves the document type at the entry chosen when the view was shown, so the search passes all
  // checks if name and number are given.
  void Query(const std::string& name, const std::string& idNumber) {
    view->edtXm->SetText(name);
    view->edtZjhm->SetText(idNumber);
    driver.Click(*view->btnSearch);
  }
  // Counts journal entries for one service operation, which lets tests prove that a refused input
  // caused no call.
  size_t Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("IjxyltxjIntf." + operation).size();
  }
  grid::TAdvStringGrid& Grid() { return view->Grid(); }
  void Add(const std::function<void(TfrmJxyltxj_xz&)>& steps) {
    // The steps must be registered before the click, because ShowModal does not return to the test
    // until the dialog closes.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmJxyltxj_xz&>(form);
      steps(dialog);
      // Ends the modal loop if the steps left the dialog open; without it the click below would
      // not return.
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    driver.Click(*view->btnXz);
  }
  // Fills every field of the dialog with good input.
  static void FillGood(TfrmJxyltxj_xz& dialog) {
    // Every field is set anew, so a case that spoils one field cannot affect the next. The amount
    // has one decimal on purpose, to make the formatting on exit visible.
    dialog.edtXm->SetText("王建军");
    dialog.cbbZjlx->SetItemIndex(0);
    dialog.edtZjhm->SetText("110101195703033456");
    dialog.cbbSbjbjg->SetItemIndex(1);
    dialog.edtYltxj->SetText("4100.5");
    dialog.dtYxqq->SetText("2026-01");
    dialog.dtYxqz->SetText("");
  }

  TfrmJxyltxj* view = nullptr;
};

// Each click fixes one input and expects the refusal for the next: name, document type, number.
// The first click also shows that the placeholder in the name edit does not count as a name.
TEST_F(JxyltxjViewTest, TheQueryChecksItsInputInOrderAndAsksNothingBeforeThen) {
  Open();
  EXPECT_EQ(Calls("Query"), 0u);  // nothing at start
  EXPECT_EQ(view->edtXm->Text(), "请输入姓名");
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "请输入姓名");
  view->edtXm->SetText("刘芳");
  view->cbbZjlx->SetItemIndex(-1);  // as with an empty document-type table
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "请选择证件类型");
  view->cbbZjlx->SetItemIndex(0);
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "请输入证件号码");
  EXPECT_EQ(Calls("Query"), 0u);
}

TEST_F(JxyltxjViewTest, ThePersonsItemsAreListedAndOnlyRevocableOnesCanBeRevoked) {
  Open();
  Query("刘芳", "110101195501011234");
  // The header plus the person's two items; the other person's item is not listed.
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Grid().Cells(0, 1), "1");
  EXPECT_EQ(Grid().Cells(5, 1), "3200.00");
  EXPECT_EQ(Grid().Cells(7, 1), "");
  EXPECT_EQ(Grid().Cells(9, 1), "撤销");
  EXPECT_EQ(Grid().Cells(9, 2), "");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_jxyltxj.png");

  services.TakeMessages();
  // Calls the method directly, past the click handler, to prove that it checks the flag itself.
  view->RevokeItem(2);  // flag "N": no question, no call
  EXPECT_TRUE(services.TakeMessages().empty());
  EXPECT_EQ(Calls("Submit"), 0u);

  // The answer is queued before the click because the question is asked, and must be answered,
  // while the click is being handled.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.ClickCell(*view, "gridPension", 9, 1);
  EXPECT_EQ(LastBox(), "确定撤销？");
  EXPECT_EQ(Calls("Submit"), 0u);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.ClickCell(*view, "gridPension", 9, 1);
  const auto submits = services.host.components.journal->CallsOf("IjxyltxjIntf.Submit");
  ASSERT_EQ(submits.size(), 1u);
  EXPECT_EQ(submits[0].arguments[0], "6");
  // The query that follows the revocation finds one item left, so the header and one row remain.
  EXPECT_EQ(Grid().RowCount(), 2);  // listed again without the revoked item
  EXPECT_EQ(Grid().Cells(5, 1), "3000.00");
  EXPECT_EQ(Pensions().Items().size(), 2u);
}

// The first half fails the query after a successful one, to show that old rows do not survive; the
// second half lets the query pass and fails only the revocation.
TEST_F(JxyltxjViewTest, FailuresArePrefixedAndLeaveTheListEmpty) {
  Open();
  Query("刘芳", "110101195501011234");
  Pensions().Load(rtl::ParseJson(R"({"Query": {"result": false, "error": "社保系统繁忙"}})"), "jxyltxjIntf");
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "查询养老金信息失败：社保系统繁忙");
  // A height of 0 means that the only data row is hidden, so the grid looks empty.
  EXPECT_EQ(Grid().RowHeights(1), 0);

  Pensions().Load(rtl::ParseJson(R"({"Query": {}, "Submit": {"result": false, "error": "已超过撤销期限"}})"),
                  "jxyltxjIntf");
  driver.Click(*view->btnSearch);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->RevokeItem(1);
  EXPECT_EQ(LastBox(), "撤销失败：已超过撤销期限");
  // All three items are still there: the refused revocation removed nothing.
  EXPECT_EQ(Pensions().Items().size(), 3u);
}

TEST_F(JxyltxjViewTest, TheDialogChecksItsFieldsInOrderAndTheAddedPersonIsListed) {
  Open();
  // Each case takes a fully valid form, spoils one field and names the message expected for it.
  struct Case {
    std::function<void(TfrmJxyltxj_xz&)> spoil;
    const char* refusal;
  };
  const Case cases[] = {
      {[](TfrmJxyltxj_xz& d) { d.edtXm->SetText("请输入姓名"); }, "请输入姓名"},
      {[](TfrmJxyltxj_xz& d) { d.cbbZjlx->SetItemIndex(-1); }, "请选择证件类型"},
      {[](TfrmJxyltxj_xz& d) { d.edtZjhm->SetText(" "); }, "请输入证件号码"},
      {[](TfrmJxyltxj_xz& d) { d.cbbSbjbjg->SetItemIndex(0); }, "请选择社保经办机构"},
      {[](TfrmJxyltxj_xz& d) { d.cbbSbjbjg->SetItemIndex(-1); }, "请选择社保经办机构"},
      {[](TfrmJxyltxj_xz& d) { d.edtYltxj->SetText("请输入退休金金额"); }, "请输入退休金金额"},
      {[](TfrmJxyltxj_xz& d) { d.dtYxqq->SetText(""); }, "请选择有效期起"},
      {[](TfrmJxyltxj_xz& d) { d.dtYxqq->SetText("2026-1"); }, "有效期起格式不正确"},
      {[](TfrmJxyltxj_xz& d) { d.dtYxqz->SetText("2025-12"); }, "有效期止须大于等于有效期起"},
      {[](TfrmJxyltxj_xz& d) { d.dtYxqz->SetText("202601"); }, "有效期止格式不正确"},
      // Any two-digit month passes the dialog's format check; the service refuses month 13.
      {[](TfrmJxyltxj_xz& d) { d.dtYxqz->SetText("2026-13"); }, "保存失败：有效期止格式不正确"},
  };
  Add([&](TfrmJxyltxj_xz& dialog) {
    EXPECT_EQ(dialog.Caption(), "新增养老退休金");
    EXPECT_EQ(dialog.cbbSbjbjg->Items().Count(), 2);  // "请选择" and the company's agency
    EXPECT_EQ(dialog.cbbSbjbjg->ItemIndex(), -1);
    // All cases run in the same open dialog. A ModalResult of mrNone after each click shows that a
    // refusal, by the dialog or by the service, does not close it.
    for (const Case& c : cases) {
      FillGood(dialog);
      c.spoil(dialog);
      driver.Click(*dialog.btnSave);
      EXPECT_EQ(LastBox(), c.refusal);
      EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    }
    EXPECT_EQ(Calls("Submit"), 1u);  // the month-13 case only
    FillGood(dialog);
    // Calls the exit handler directly, so that the test does not depend on focus moving; "4100.5"
    // becomes "4100.50".
    dialog.edtYltxjExit(nullptr);
    EXPECT_EQ(dialog.edtYltxj->Text(), "4100.50");
    driver.Click(*dialog.btnSave);  // an empty last month is accepted
    EXPECT_EQ(LastBox(), "保存成功");
  });
  const auto submits = services.host.components.journal->CallsOf("IjxyltxjIntf.Submit");
  // The refused month-13 attempt comes first and the successful save second, so index 1 is the
  // addition.
  ASSERT_EQ(submits.size(), 2u);
  EXPECT_EQ(submits[1].arguments[0], "1");
  // The view lists the added person at once.
  EXPECT_EQ(view->edtXm->Text(), "王建军");
  EXPECT_EQ(view->edtZjhm->Text(), "110101195703033456");
  // The header and the one item just added, found because the view queried with the new person's
  // name and number.
  ASSERT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().Cells(5, 1), "4100.50");
  EXPECT_EQ(Grid().Cells(9, 1), "撤销");
  // SaveItem sets no handling time, so this value comes from the service side.
  EXPECT_EQ(Grid().Cells(8, 1), "2026-12-15 10:00:00");
}

// Entering turns the prompt into an empty text. On exit "abc" is reduced to nothing and the prompt
// returns, while "3200.5" is kept and padded to two decimals.
TEST_F(JxyltxjViewTest, AnAmountThatIsNoNumberEmptiesTheEditAndBringsThePlaceholderBack) {
  Open();
  Add([&](TfrmJxyltxj_xz& dialog) {
    dialog.edtYltxjEnter(nullptr);
    EXPECT_EQ(dialog.edtYltxj->Text(), "");
    dialog.edtYltxj->SetText("abc");
    dialog.edtYltxjExit(nullptr);
    EXPECT_EQ(dialog.edtYltxj->Text(), "请输入退休金金额");
    dialog.edtYltxjEnter(nullptr);
    dialog.edtYltxj->SetText("3200.5");
    dialog.edtYltxjExit(nullptr);
    EXPECT_EQ(dialog.edtYltxj->Text(), "3200.50");
  });
}

// The pension amount takes only amount keys (amount_keys_check.h).
TEST_F(JxyltxjViewTest, TheAmountTakesOnlyAmountKeys) {
  // The shared check does the typing; the dialog is then left without a result, and Add cancels
  // it.
  Open();
  Add([&](TfrmJxyltxj_xz& dialog) { testing::ExpectOnlyAmountKeys(driver, *dialog.edtYltxj); });
}

}  // namespace
}  // namespace velquor
