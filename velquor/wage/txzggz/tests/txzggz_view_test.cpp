// The retirees' wage declaration view over the retirees' stand-in: the start with the effective year,
// the four row actions following the ticks, the wage cell, "查询" staging a picked person, the batch
// change by ratio and fixed amount, the export and the submission's outcomes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/wage/txzggz/txzggz_view.h"
#include "velquor/wage/txzggz/txzggz_cwjl_form.h"
#include "velquor/wage/txzggz/txzggz_plxg_form.h"
#include "velquor/wage/txzggz/txzggz_selnd_dialog.h"
#include "velquor/wage/txzggz/tests/retiree_wage_view_world.h"
#include "velquor/wage/wage_person_grid.h"

namespace velquor {
namespace {

using nlohmann::json;

class TxzggzViewTest : public ::testing::Test, public testing::RetireeWageWorld {
protected:
  TxzggzViewTest() {
    RegisterViewClass(&TfrmTxzggz::StaticClass(), ViewId(kTxzggzMenuCode));
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
  }
  // The view goes first, while the host protocol it works with is still up. The pointer is null
  // when a test never opened a view or has freed it and reset the pointer.
  ~TxzggzViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // Opens the view; year: the effective-year dialog's steps (default: "确定" on the offered year).
  void Open(const std::function<void(TfrmTxzggz_selnd&)>& year = {}) {
    view = testing::MenuView<TfrmTxzggz>(kTxzggzMenuCode);
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    // The two handlers are queued in the order in which Start opens its dialogs, the refresh first
    // and the year second. Swapped, the cast to the year dialog would meet the wrong form.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh of the employees' data runs by itself
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmTxzggz_selnd&>(form);
      if (year) {
        year(dialog);
      } else {
        driver.Click(*dialog.btnOK);
      }
    });
    view->Show();
    // Start does its work from the timer and not within Show, so the view counts as started only
    // once tmrInit is off. The messages still queued are then handled before a test looks at the
    // view.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  grid::TAdvStringGrid& Grid() { return view->Grid().Grid(); }
  // A click toggles the box in column 0, so naming a row that is already ticked unticks it. Rows
  // count from 1, below the header row.
  void TickTxzggzRows(std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, "gridWage", 0, row);
  }
  // The order is submit, delete, batch change, export; the tests compare it with four equal flags.
  std::vector<bool> RowActionsEnabled() {
    return {view->btnSubmit->Enabled(), view->btnDelete->Enabled(), view->btnBatchUpdate->Enabled(),
            view->btnExport->Enabled()};
  }
  // Meant for an empty grid: ConfirmClearing then asks nothing. With lines shown, an answer has to
  // be queued before the entry is chosen, as the replacing test does.
  void AddAll() {
    view->ppAddPopSelect("ADD_ZCZG");  // entries are dispatched without regard to case
    ASSERT_EQ(LastBox(), "添加成功。");
  }
  // Runs the batch dialog with those steps, its "确定" after them.
  void Batch(const std::function<void(TfrmTxzggz_plxg&)>& steps) {
    // Queued before the click because the click returns only after the dialog has closed. For the
    // same reason the captured steps are still alive when the handler runs.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmTxzggz_plxg&>(form);
      steps(dialog);
      driver.Click(*dialog.btnOk);
    });
    driver.Click(*view->btnBatchUpdate);
  }

  TfrmTxzggz* view = nullptr;
};

// Lines staged straight through the service stand for those of an earlier session. Start clears
// them with ClearStagedRows and never calls Query, hence the zero query count and the blank first
// row.
TEST_F(TxzggzViewTest, EveryStartEmptiesTheStagedLinesAndQueriesNothing) {
  rtl::ComPtr<host::IDeclareContext> context;
  Retirees().GetDeclareContext(context);
  context->SetEffectiveYear("2026");
  ASSERT_TRUE(Retirees().PrepareDeclaration(context.Get(), nullptr));
  ASSERT_TRUE(Retirees().AddAllRetirees(nullptr));  // left over from before
  Open();
  EXPECT_TRUE(view->Visible());
  EXPECT_TRUE(Retirees().Staged().empty());
  EXPECT_EQ(Retirees().EffectiveYear(), "2026");
  EXPECT_EQ(view->lblSxnd->Caption(), "生效年度：2026");
  EXPECT_EQ(RetireeCalls("QueryStagedRows"), 0u);
  EXPECT_EQ(Grid().Cells(1, 1), "");
  EXPECT_EQ(RowActionsEnabled(), std::vector<bool>(4, false));
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_txzggz_empty.png");
}

// Covers both early exits of Start: a cancelled year dialog closes the view before
// PrepareDeclaration is reached, and a refused PrepareDeclaration shows the service's text first
// and closes then.
TEST_F(TxzggzViewTest, ACancelledYearOrARefusedPreparationClosesTheView) {
  Open([&](TfrmTxzggz_selnd& dialog) { driver.Click(*dialog.btnCancel); });
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(RetireeCalls("PrepareDeclaration"), 0u);
  // Freed and reset here because Open overwrites the pointer, and the destructor frees only the
  // view it holds last.
  view->Free();
  view = nullptr;

  // The refusal has to be scripted before Open, since Start calls PrepareDeclaration while Open is
  // still waiting.
  Retirees().Script().Load(rtl::ParseJson(R"({"PrepareDeclaration": {"result": false, "error": "当前不在申报期"}})"),
                           "IhntxzggzIntf", {});
  Open();
  EXPECT_EQ(LastBox(), "当前不在申报期");
  EXPECT_FALSE(view->Visible());
}

TEST_F(TxzggzViewTest, TheFourRowActionsFollowTheTicksTogether) {
  Open();
  AddAll();
  ASSERT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_EQ(Grid().Cells(1, 1), "王五");
  EXPECT_EQ(Grid().Cells(2, 1), "居民身份证");
  EXPECT_EQ(Grid().Cells(5, 1), "DW001");
  EXPECT_EQ(Grid().Cells(6, 1), "R001");
  EXPECT_EQ(Grid().Cells(8, 1), "");  // no wage yet
  TickTxzggzRows({1});
  EXPECT_EQ(RowActionsEnabled(), std::vector<bool>(4, true));
  TickTxzggzRows({2});
  TickTxzggzRows({1, 2});  // the last one unticked
  EXPECT_EQ(RowActionsEnabled(), std::vector<bool>(4, false));
}

// Column 8 is the wage. The cases run on one cell in this order on purpose: "abc" follows a valid
// "0.00", so an empty cell proves that the old wage was removed and not merely kept. Zero is a
// wage of its own, unlike a negative or unreadable entry, which leaves none.
TEST_F(TxzggzViewTest, ATypedWageIsShownWithSeparatorsAndStagedOrEmptiedWhenItIsNoAmount) {
  Open();
  AddAll();
  const std::pair<const char*, const char*> cases[] = {
      {"1,234.5", "1,234.50"}, {"0", "0.00"}, {"abc", ""}, {"-1", ""}, {"99999999999999999999", ""}};
  for (const auto& [typed, shown] : cases) {
    driver.EditCell(*view, "gridWage", 8, 1, typed);
    EXPECT_EQ(Grid().Cells(8, 1), shown) << typed;
  }
  // The last case left the cell empty, so a valid wage is typed again before the staged value is
  // checked.
  driver.EditCell(*view, "gridWage", 8, 1, "1,234.5");
  EXPECT_EQ(Retirees().Staged()[0].wage, 1234.5);
  EXPECT_ANY_THROW(driver.EditCell(*view, "gridWage", 7, 1, "1"));  // only the wage is typed
}

TEST_F(TxzggzViewTest, QueryStagesEveryLineOfAPickedPersonWithoutStagedLines) {
  Open();
  driver.Pick(*view, "edtXm", "王五");
  // The picked person fills both boxes, whichever of them the search was typed in.
  EXPECT_EQ(view->edtZjhm->Text(), "110101195501011234");
  driver.Click(*view->btnSearchAdd);
  ASSERT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_EQ(Grid().Cells(7, 1), "企业职工基本养老保险");
  EXPECT_EQ(RetireeCalls("PreparePerson"), 1u);
  driver.Click(*view->btnSearchAdd);  // staged now: nothing more is added
  EXPECT_EQ(Retirees().Staged().size(), 2u);
  // The reset drops the picked person, so the next query goes by the agency alone. That agency is
  // read from the first shown line, which the reset therefore has to leave in the grid; the same
  // two staged lines are found again.
  driver.Click(*view->btnReset);
  driver.Pick(*view, "cbbSbjbjg", Grid().Cells(4, 1));
  driver.Click(*view->btnSearchAdd);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
}

TEST_F(TxzggzViewTest, TheBatchChangeScalesByRatioInFixedPointAndSetsAFixedAmount) {
  Open();
  AddAll();
  driver.EditCell(*view, "gridWage", 8, 1, "3000");
  driver.EditCell(*view, "gridWage", 8, 3, "1234.57");
  TickTxzggzRows({1, 2, 3});
  Batch([&](TfrmTxzggz_plxg& dialog) {
    EXPECT_EQ(dialog.cbbUpdateType->Text(), "按比率");
    EXPECT_EQ(dialog.lblClassifier->Caption(), "%");
    EXPECT_EQ(dialog.edtJfgz->Text(), "100");
    // The number is the percentage of the present wage and not the increase: 100 would change
    // nothing, 110 adds a tenth.
    dialog.edtJfgz->SetText("110");
  });
  EXPECT_EQ(Grid().Cells(8, 1), "3,300.00");
  EXPECT_EQ(Grid().Cells(8, 2), "");          // no wage stays none
  EXPECT_EQ(Grid().Cells(8, 3), "1,358.03");  // 1358.027 rounded half away from zero
  EXPECT_EQ(Retirees().Staged()[0].wage, 3300);

  TickTxzggzRows({1, 2});
  Batch([&](TfrmTxzggz_plxg& dialog) {
    driver.Pick(dialog, "cbbUpdateType", "按固定金额");
    EXPECT_EQ(dialog.lblClassifier->Caption(), "元");
    // Changing the kind empties the box, so the offered 100 percent cannot pass for an amount of
    // 100.
    EXPECT_EQ(dialog.edtJfgz->Text(), "");
    dialog.edtJfgz->SetText("5000");
  });
  EXPECT_EQ(Grid().Cells(8, 1), "5,000.00");
  EXPECT_EQ(Grid().Cells(8, 2), "5,000.00");
  EXPECT_EQ(Grid().Cells(8, 3), "1,358.03");  // not ticked
}

// The typed wage itself is accepted; only the scaled one is too large. 900,000,000,000 at
// 1,000,000 percent is ten thousand times as much, 9,000,000,000,000,000, for which WageByPercent
// gives no value.
TEST_F(TxzggzViewTest, ARatioBeyondTheCurrencyRangeLeavesTheLineAndSaysSo) {
  Open();
  AddAll();
  driver.EditCell(*view, "gridWage", 8, 1, "900000000000");
  TickTxzggzRows({1});
  Batch([&](TfrmTxzggz_plxg& dialog) { dialog.edtJfgz->SetText("1000000"); });
  EXPECT_EQ(LastBox(), "1条数据按比率修改后的缴费工资超出金额范围，未修改。");
  EXPECT_EQ(Grid().Cells(8, 1), "900,000,000,000.00");
}

TEST_F(TxzggzViewTest, TheExportNeedsTickedLinesAndNeverReplacesAFile) {
  Open();
  AddAll();
  // Without ticks the button is disabled and a click would not reach its handler, so it is enabled
  // by hand to get to the check in ExportTicked.
  view->btnExport->SetEnabled(true);  // as when the last tick went with the page
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "导出失败：请先选择要导出的数据。");

  driver.EditCell(*view, "gridWage", 8, 1, "3000");
  TickTxzggzRows({1});
  // The chosen name serves both exports below; the second one therefore meets the file that the
  // first has written.
  const std::string file = ChooseFile("退休.xlsx");
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "导出成功。");
  const json rows = testing::ReadSheetWithOpenpyxl(file, services.folder.Path() + "/sheet.json");
  // The header row and the one ticked line.
  ASSERT_EQ(rows.size(), 2u);
  // The sheet holds codes where the grid shows texts, such as "201" for the document type, and the
  // wage as a plain number without separators.
  EXPECT_EQ(rows[1], rtl::ParseJson(R"(["王五", "201", "110101195501011234", "440305000", "DW001", "R001", "110", 3000])"));
  const auto size = std::filesystem::file_size(file);
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "导出失败：[" + file + "]已经存在，请选择其他文件名");
  EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST_F(TxzggzViewTest, SubmissionOutcomes) {
  Open();
  AddAll();
  driver.EditCell(*view, "gridWage", 8, 1, "3000");
  // A failed first check shows the service's text.
  Retirees().Script().Load(rtl::ParseJson(R"({"CheckBeforeSubmit": {"result": false, "error": "不在申报期内"}})"),
                           "IhntxzggzIntf", {});
  TickTxzggzRows({1, 2});
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "不在申报期内");
  // The empty entry takes the scripted refusal away, so the next click gets past the first check.
  // The ticks have survived, as a refused check runs no query.
  Retirees().Script().Load(rtl::ParseJson(R"({"CheckBeforeSubmit": {}})"), "IhntxzggzIntf", {});

  // A line without wage opens the error records with the ticked and refused counts.
  bool errorsShown = false;
  // The flag is checked after the click, because the expectations in this handler would go
  // unnoticed if the dialog never opened.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmTxzggz_cwjl&>(form);
    errorsShown = true;
    EXPECT_EQ(dialog.lblHint->Caption(), "本次共勾选2条，其中1条数据有误，请修改后重新申报。");
    EXPECT_EQ(dialog.Grid().ColCount(), 8);
    EXPECT_EQ(dialog.Grid().Cells(0, 1), "缴费工资不能为空");
    EXPECT_EQ(dialog.Grid().Cells(1, 1), "王五");
    EXPECT_EQ(dialog.Grid().Cells(6, 1), "R001");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/wage_txzggz_cwjl.png");
    driver.Click(*dialog.btnOk);
  });
  driver.Click(*view->btnSubmit);
  EXPECT_TRUE(errorsShown);
  EXPECT_EQ(RetireeCalls("SubmitDeclaration"), 0u);

  // Answered no, nothing is submitted; yes submits and lists what is left.
  TickTxzggzRows({2});
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "共[1]条数据，是否确认提交申报？");
  EXPECT_EQ(RetireeCalls("SubmitDeclaration"), 0u);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "申报成功。");
  // Three lines were staged and one was submitted.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_FALSE(view->btnSubmit->Enabled());  // nothing ticked after the query
  EXPECT_EQ(services.host.components.wageStore->Records().front().type, 4);
  EXPECT_TRUE(services.host.platform->Requests().openedFunctions.empty());
}

TEST_F(TxzggzViewTest, AddingAllAgainAsksBeforeReplacingTheShownLinesAndClosingAsksToo) {
  Open();
  AddAll();
  driver.EditCell(*view, "gridWage", 8, 1, "3000");
  // Answering no must leave the staged lines with their typed wages; answering yes clears them and
  // adds them anew, so the 3000 gives way to -1, the mark of a line without wage.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->ppAddPopSelect("add_zczg");
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_EQ(Retirees().Staged()[0].wage, 3000);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->ppAddPopSelect("add_zczg");
  EXPECT_EQ(Retirees().Staged()[0].wage, -1);  // replaced

  bool canClose = true;
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->CanCloseQuery(view, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(Retirees().Staged().size(), 3u);
  // Set to true again because the refusal left it false, and CanCloseQuery asks only while closing
  // is still allowed.
  canClose = true;
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->CanCloseQuery(view, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(Retirees().Staged().empty());
}

}  // namespace
}  // namespace velquor
