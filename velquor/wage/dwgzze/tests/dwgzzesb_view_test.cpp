// The unit-total-wage management view over the manager's stand-in on a virtual clock (2026-12-15): the
// start (no declaration needed, a failed load), the stored rows with their links, an overlapping row
// refused, restoring into an overlap, an unchanged modification, the submission and its result dialog,
// the question before leaving with changes, and the export (read back with python3-openpyxl).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_dwgzze_book.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"
#include "velquor/wage/dwgzze/dwgzze_edit_dialog.h"
#include "velquor/wage/dwgzze/dwgzzesb_view.h"
#include "velquor/wage/dwgzze/dwgzzesbjg_dialog.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two agencies; unit number D001 under both. The third row's amount is no number.
constexpr char kDwgzzeBook[] = R"({
  "unitNumbers": [{"sbjbjgdm": "440304000", "dwbh": "D001"}, {"sbjbjgdm": "440304000", "dwbh": "D002"},
                  {"sbjbjgdm": "440305000", "dwbh": "D001"}],
  "rows": [
    {"dwgzzeId": "S1", "sbjbjgDm": "440304000", "dwbh": "D001", "dwgzze": 120000, "yxqq": "2026-06", "yxqz": "2026-12",
     "sbrq": "2026-05-20 10:00:00"},
    {"dwgzzeId": "S2", "sbjbjgDm": "440304000", "dwbh": "D002", "dwgzze": 80000.5, "yxqq": "2026-01", "yxqz": "2026-12",
     "sbrq": "2026-01-10 09:00:00"},
    {"dwgzzeId": "S3", "sbjbjgDm": "440305000", "dwbh": "D001", "dwgzze": "", "yxqq": "2026-01", "yxqz": "2026-03",
     "sbrq": "2026-01-10 09:00:00"}]})";
constexpr char kOverlap[] = "该有效期起止内已申报工资总额，请核实后重新申报。";

// The clock is a base class listed before the view world, so virtual time is in place before the
// world is built and lasts until after it is destroyed. Within the struct, the clock must stay
// declared before the scoped clock that refers to it.
struct DwgzzeViewClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

class DwgzzesbViewTest : public ::testing::Test, public DwgzzeViewClock, public velquor::testing::EmployeeViewWorld {
protected:
  // Prepares what the view needs before it is opened: its class under the menu code, the stored
  // rows in the book, and the export template at the path below the test's own folder.
  DwgzzesbViewTest() {
    RegisterViewClass(&Tfrm_Dwgzzesb::StaticClass(), ViewId(kDwgzzesbMenuCode));
    Book().Load(rtl::ParseJson(kDwgzzeBook), "wageServices.unitTotalWages");
    const std::string relative = "Templates/Export/通用导出模板.xlsx";
    fs::create_directories(fs::path(services.folder.Path() + "/M7/" + relative).parent_path());
    fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative, services.folder.Path() + "/M7/" + relative,
                  fs::copy_options::overwrite_existing);
  }
  // The view is freed here, while the services of the base class still exist. The dialog hook is
  // global, so it is taken out to keep it from reaching the next test.
  ~DwgzzesbViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::ScriptedDwgzzeBook& Book() { return *host::DwgzzeBookOf(*services.host.components.journal); }
  // Scripts the manager's answer to whether a declaration is needed. It must be called before
  // Open, as the view asks during its start.
  void NeedDeclare(bool need) {
    services.host.components.dwgzzeManager->Script().Load(json{{"NeedDeclare", {{"result", need}}}}, "dwgzzeManager",
                                                          {});
  }
  // The start work runs on a timer, so showing the view isn't enough: the wait ends when the timer
  // is disabled, and the messages still queued are then handled. The member is overwritten, so an
  // earlier view must be freed before a second call.
  void Open() {
    view = testing::MenuView<Tfrm_Dwgzzesb>(kDwgzzesbMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("IDwgzzeManager." + operation);
  }
  // Runs the steps on the next edit dialog; cancels it when the steps left it open.
  void OnEdit(const std::function<void(Tfrm_DwgzzeEdit&)>& steps) {
    // The steps are captured by value because they run later, when the dialog opens, after this
    // method has returned. The closing click on cancel keeps a dialog left open from blocking the
    // modal loop.
    driver.OnNextModal([this, steps](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<Tfrm_DwgzzeEdit&>(form);
      steps(dialog);
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(*dialog.btnCancel);
    });
  }
  // Fills the fields without confirming, so a test can try several inputs on one open dialog. The
  // day is set to the 1st; the rows keep year and month.
  static void Enter(Tfrm_DwgzzeEdit& dialog, const std::string& amount, int fromMonth, int toMonth) {
    dialog.edtDwgzze->SetText(amount);
    dialog.dtyxqq->SetDate(rtl::EncodeDate(2026, fromMonth, 1));
    dialog.dtyxqz->SetDate(rtl::EncodeDate(2026, toMonth, 1));
  }
  // Adds a row of agency 440304000 and unit number D001 for the months of 2026.
  void AddD001(int fromMonth, int toMonth) {
    // The steps refer to this method's parameters. That holds because the click on the add button
    // below opens the dialog and runs them before the method returns.
    OnEdit([&](Tfrm_DwgzzeEdit& dialog) {
      dialog.cbbSbjbjg->SetItemIndex(1);
      dialog.cbbDwbh->SetItemIndex(1);
      Enter(dialog, "50000", fromMonth, toMonth);
      driver.Click(*dialog.btnOk);
    });
    driver.Click(*view->btnAdd);
  }
  // Takes the column first, then the row. Row 0 is the header, so row 1 shows the first entry of
  // the working list.
  std::string Cell(int col, int row) { return view->Grid().Cells(col, row); }

  Tfrm_Dwgzzesb* view = nullptr;
};

TEST_F(DwgzzesbViewTest, WithoutADeclarationOrWithAFailedLoadTheViewClosesUnqueried) {
  NeedDeclare(false);
  Open();
  EXPECT_EQ(LastBox(), "该单位无需申报单位工资总额。");
  EXPECT_FALSE(view->Visible());
  EXPECT_TRUE(Calls("QueryTotalWages").empty());
  // The first view is freed and the pointer cleared before the second start, which leaves a single
  // view for the destructor to free.
  view->Free();
  view = nullptr;

  NeedDeclare(true);
  Book().Script().Load(rtl::ParseJson(R"({"LoadUnitNumbers": {"result": false, "error": "单位编号获取失败"}})"),
                       "unitTotalWages", {});
  // Drops the messages of the first half, so the comparison below sees just the load error.
  services.host.ui->ClearJournal();
  Open();
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"单位编号获取失败"});
  EXPECT_FALSE(view->Visible());
  EXPECT_TRUE(Calls("QueryTotalWages").empty());
}

TEST_F(DwgzzesbViewTest, TheStartQueriesTheLastTwelveMonthsAndShowsTheRowsWithTheirLinks) {
  NeedDeclare(true);
  Open();
  ASSERT_EQ(Calls("QueryTotalWages").size(), 1u);
  // The range comes from the virtual clock: December 2026 gives 2026-12 as the last month and the
  // same month a year earlier as the first.
  EXPECT_EQ(Calls("QueryTotalWages")[0].arguments, rtl::ParseJson(R"([{"yxqq": "2025-12", "yxqz": "2026-12"}])"));
  // Agencies distinct by code, unit numbers distinct across agencies.
  EXPECT_EQ(view->cbbSbjbjg->Items().Count(), 3);
  // D001 occurs under two agencies but is listed once. With D002 that makes two numbers, and the
  // third item is the entry in front of them, which is why the tests choose from index 1.
  EXPECT_EQ(view->cbbDwbh->Items().Count(), 3);
  EXPECT_EQ(view->cbbSbjbjg->Items()[1], "深圳市社会保险基金管理局福田分局");
  EXPECT_EQ(Cell(1, 1), "深圳市社会保险基金管理局福田分局");
  EXPECT_EQ(Cell(3, 1), "120,000.00");
  EXPECT_EQ(Cell(3, 2), "80,000.50");
  EXPECT_EQ(Cell(3, 3), "");  // no number
  EXPECT_EQ(Cell(6, 1), "2026-05-20 10:00:00");
  EXPECT_EQ(Cell(7, 1), "");
  EXPECT_EQ(Cell(8, 1), "修改");
  EXPECT_EQ(Cell(9, 1), "作废");
  EXPECT_FALSE(Calls("PrepareRows").empty());
  // The rows are prepared under the host's busy indicator, shown without text and hidden again.
  const host::BusyState busy = services.host.ui->Busy()->State();
  EXPECT_FALSE(busy.shown.empty());
  EXPECT_EQ(busy.shown, std::vector<std::string>(busy.shown.size(), ""));
  EXPECT_FALSE(busy.visible);
  // A line under and right of every data cell, none between the two links, which read as one cell.
  const vcl::Surface picture = vcl::RenderToSurface(*view);
  grid::TAdvStringGrid& grid = view->Grid();
  // Cell positions are relative to the grid, but the picture is of the whole view, so a point goes
  // through screen coordinates before its pixel is read.
  auto pixel = [&](int x, int y) {
    const vcl::TPoint point = view->ScreenToClient(grid.ClientToScreen({x, y}));
    return picture.Pixel(point.X, point.Y);
  };
  const vcl::TRect kind = grid.CellRect(7, 1), first = grid.CellRect(8, 1), second = grid.CellRect(9, 1);
  const int middle = (first.Top + first.Bottom) / 2;
  EXPECT_EQ(pixel(kind.Right - 1, middle), 13885144);
  EXPECT_EQ(pixel(kind.Left + 2, kind.Bottom - 1), 13885144);
  // The right edge of the first link and the left edge of the second are both checked, because a
  // line drawn by either cell would split the pair.
  EXPECT_EQ(pixel(first.Right - 1, middle), vcl::clWhite);
  EXPECT_EQ(pixel(second.Left, middle), vcl::clWhite);
  EXPECT_EQ(pixel(second.Right - 1, middle), 13885144);
  vcl::RenderToPng(*view, M7_BIN_DIR "/unit_total_wages.png");

  // The chosen agency and unit number join the condition: the code and the number's text.
  view->cbbSbjbjg->SetItemIndex(1);
  view->cbbDwbh->SetItemIndex(2);
  driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("QueryTotalWages").back().arguments[0]["sbjbjgDm"], "440304000");
  EXPECT_EQ(Calls("QueryTotalWages").back().arguments[0]["dwbh"], "D002");
  // The header and S2: agency 440304000 with D002 matches one stored row, and its year overlaps
  // the queried months.
  EXPECT_EQ(view->Grid().RowCount(), 2);
}

TEST_F(DwgzzesbViewTest, AnOverlappingNewRowIsRefusedAndAnAdjacentOneAdded) {
  NeedDeclare(true);
  Open();
  OnEdit([&](Tfrm_DwgzzeEdit& dialog) {
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "新增");
    // Confirming the untouched dialog shows the order of the checks: agency first, then the
    // amount, then the order of the months, and last the overlap with the list.
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "请选择社保经办机构。");
    dialog.cbbSbjbjg->SetItemIndex(1);
    dialog.cbbDwbh->SetItemIndex(1);
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "请输入单位工资总额。");
    Enter(dialog, "50000", 7, 6);
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "有效期止大于等于有效期起。");
    Enter(dialog, "50000", 1, 6);  // shares 2026-06 with S1
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), kOverlap);
    // A refusal leaves the dialog open with no result set, so the user can correct the input and
    // confirm again.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    Enter(dialog, "50000", 5, 5);  // one month, before S1
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "保存成功！新增数据需要回到主页面提交申报。");
  });
  driver.Click(*view->btnAdd);
  ASSERT_EQ(view->WorkingList().size(), 4u);
  // This is a reference into the working list, so it must not be read after the row is deleted at
  // the end of the test.
  const json& added = view->WorkingList()[3];
  EXPECT_EQ(added["czlx"], 1);
  // The amount is kept as the text that was typed, whereas a stored row such as S1 holds a number.
  EXPECT_EQ(added["dwgzze"], "50000");
  EXPECT_EQ(added["yxqq"], "2026-05");
  EXPECT_EQ(added["yxqz"], "2026-05");
  EXPECT_EQ(Cell(7, 4), "新增");
  EXPECT_EQ(Cell(8, 4), "删除");
  EXPECT_EQ(Cell(9, 4), "");
  // The hand only over a link's text.
  for (auto [col, hand] : {std::pair{8, true}, {9, false}}) {
    vcl::TCursor cursor = vcl::crDefault;
    // The grid event takes the row before the column, the reverse of Cell and LinkClicked.
    view->Grid().OnGetCellCursor(&view->Grid(), 4, col, cursor);
    EXPECT_EQ(cursor, hand ? vcl::crHandPoint : vcl::crDefault) << col;
  }
  view->LinkClicked(8, 4);  // deleted without a question
  // Deleting an added row takes it out of the list altogether. It was never stored, so there is
  // nothing to void and nothing to submit.
  EXPECT_EQ(view->WorkingList().size(), 3u);
  EXPECT_TRUE(Calls("SubmitTotalWages").empty());
}

TEST_F(DwgzzesbViewTest, AnUnchangedModificationLeavesTheRowAndRestoringIntoAnOverlapIsRefused) {
  NeedDeclare(true);
  Open();
  OnEdit([&](Tfrm_DwgzzeEdit& dialog) {
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "修改");
    EXPECT_FALSE(dialog.cbbSbjbjg->Enabled());
    EXPECT_EQ(dialog.edtDwgzze->Text(), "120000");
    EXPECT_EQ(dialog.dtyxqq->Text(), "2026-06");
    // Clears earlier messages so the check below proves that confirming without a change is
    // silent.
    services.host.ui->ClearJournal();
    driver.Click(*dialog.btnOk);
    // Confirming unchanged values ends like a cancel, so the row gets no change kind and would not
    // be submitted.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrCancel);
    EXPECT_TRUE(services.TakeMessages().empty());
  });
  view->LinkClicked(8, 1);
  EXPECT_FALSE(view->WorkingList()[0].contains("czlx"));

  // Modified (its own span kept), then voided: the added row may now take its months.
  OnEdit([&](Tfrm_DwgzzeEdit& dialog) {
    // Only the amount changes. The row's own months are still in the list, but it is passed over
    // by its id and does not conflict with itself.
    dialog.edtDwgzze->SetText("130000");
    driver.Click(*dialog.btnOk);
  });
  view->LinkClicked(8, 1);
  EXPECT_EQ(view->WorkingList()[0]["czlx"], 3);
  EXPECT_EQ(Cell(9, 1), "还原");
  view->LinkClicked(9, 1);  // restored
  // Restoring removes the change kind and brings back the stored amount as the number 120000, not
  // the text "130000".
  EXPECT_FALSE(view->WorkingList()[0].contains("czlx"));
  EXPECT_EQ(view->WorkingList()[0]["dwgzze"], 120000);
  // The same cell now does something else: what a link does follows the row's state, and on an
  // unchanged row the second link voids.
  view->LinkClicked(9, 1);  // voided
  EXPECT_EQ(view->WorkingList()[0]["czlx"], 2);
  // June to August would overlap S1, but a voided row blocks nothing, so the new row is accepted
  // as the fourth.
  AddD001(6, 8);
  ASSERT_EQ(view->WorkingList().size(), 4u);
  // On a voided row the restore link is the first one, in column 8. Restoring would bring S1 back
  // to June to December, against the added row's June to August, so it is refused and the row
  // stays voided.
  view->LinkClicked(8, 1);
  EXPECT_EQ(LastBox(),
            "还原后数据有效期起止为【2026-06至2026-12】与列表第4条数据的有效期起止存在交叉，请先修改第4条数据的有效期起止。");
  EXPECT_EQ(view->WorkingList()[0]["czlx"], 2);
}

TEST_F(DwgzzesbViewTest, SubmittingSendsTheChangedRowsNumberedAndShowsTheirResults) {
  NeedDeclare(true);
  Open();
  // With no changed rows the submission ends in a message and the service isn't called.
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "没有需要提交的数据。");
  EXPECT_TRUE(Calls("SubmitTotalWages").empty());

  view->LinkClicked(9, 2);  // void S2
  // January to May ends just before S1 begins in June, so the row is accepted without touching S1.
  // S2 has another unit number and plays no part.
  AddD001(1, 5);
  std::string hint;
  int resultRows = 0;
  // Set after AddD001, which opens a modal dialog of its own; these steps are meant for the result
  // dialog.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<Tfrm_Dwgzzesbjg&>(form);
    hint = dialog.lblHint->Caption();
    resultRows = dialog.Grid().RowCount() - 1;
    vcl::RenderToPng(dialog, M7_BIN_DIR "/unit_total_wage_results.png");
    driver.Click(*dialog.btnOk);
  });
  driver.Click(*view->btnSubmit);
  ASSERT_EQ(Calls("SubmitTotalWages").size(), 1u);
  const json sent = Calls("SubmitTotalWages")[0].arguments[0];
  // S1 and S3 are unchanged and not sent. The voided S2 and the added row go out in list order,
  // numbered from "0".
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["dwgzzeId"], "S2");
  EXPECT_EQ(sent[0]["xh"], "0");
  EXPECT_EQ(sent[1]["czlx"], 1);
  EXPECT_EQ(sent[1]["xh"], "1");
  EXPECT_EQ(resultRows, 2);
  EXPECT_EQ(hint, "温馨提示：共2条数据，其中0条申报成功，0条申报失败。");  // both still in process
  // Queried again: the service's rows replace the local changes.
  EXPECT_EQ(Calls("QueryTotalWages").size(), 2u);
  EXPECT_FALSE(dwgzze::HaveEditing(view->WorkingList()));
  ASSERT_EQ(view->WorkingList().size(), 3u);
  EXPECT_EQ(view->WorkingList()[2]["yxqq"], "2026-01");
  // The count is three again because S2 is gone and the new row has come in. Its amount is now the
  // number 50000 instead of the typed text, which shows that the row came from the service.
  EXPECT_EQ(view->WorkingList()[2]["dwgzze"], 50000);
}

TEST_F(DwgzzesbViewTest, LeavingOrRequeryingWithChangesAsksFirst) {
  NeedDeclare(true);
  Open();
  bool canClose = false;
  // The handler is called directly, without closing the view. The flag starts as false, so a true
  // result must have been set by the handler; the second call then has to turn it back.
  view->CanCloseQuery(view, canClose);
  EXPECT_TRUE(canClose);
  view->LinkClicked(9, 1);
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->CanCloseQuery(view, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(LastBox(), "退出菜单后页面修改数据不保留，是否确认退出？");
  // The answer is queued before the click because the question is asked while the click is being
  // handled.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSearch);
  EXPECT_EQ(LastBox(), "重新查询页面修改数据不保留，是否继续查询？");
  EXPECT_EQ(Calls("QueryTotalWages").size(), 1u);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSearch);
  // Agreeing runs the query, and its rows replace the working list, so the voiding of S1 is lost.
  EXPECT_EQ(Calls("QueryTotalWages").size(), 2u);
  EXPECT_FALSE(dwgzze::HaveEditing(view->WorkingList()));
}

TEST_F(DwgzzesbViewTest, TheExportWritesTheHeaderAndEightColumnsUnderAFreshName) {
  NeedDeclare(true);
  Open();
  const std::string chosen = services.folder.Path() + "/单位工资总额申报.xlsx";
  for (const char* name : {"/单位工资总额申报.xlsx", "/单位工资总额申报(2).xlsx"}) {
    // The files get a known content, so the test can show afterwards that the export left the
    // chosen file as it was.
    std::ofstream(services.folder.Path() + name) << "kept";
  }
  // Answers the save dialog with a name that is already taken. The name is captured by value, as
  // the hook stays set until the destructor clears it.
  vcl::SetFileDialogHook([chosen](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(chosen);
    return true;
  });
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "导出成功");
  std::ifstream kept(chosen);
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "kept");
  const json rows = velquor::testing::ReadSheetWithOpenpyxl(services.folder.Path() + "/单位工资总额申报(2)(3).xlsx",
                                                            services.folder.Path() + "/sheet.json");
  ASSERT_TRUE(rows.is_array());
  // One header row and the three stored rows; "at least" leaves room for further rows in the
  // template.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "序号");
  EXPECT_EQ(rows[0][7], "操作类型");
  EXPECT_EQ(rows[1][3], "120,000.00");
  EXPECT_EQ(rows[2][2], "D002");
  for (const auto& row : rows) {
    // The sheet's columns from index 8 on must be empty: the links of the grid are for clicking
    // and do not belong in the export.
    for (size_t col = 8; col < row.size(); ++col) EXPECT_TRUE(row[col].is_null()) << row.dump();
  }
}

}  // namespace
}  // namespace velquor
