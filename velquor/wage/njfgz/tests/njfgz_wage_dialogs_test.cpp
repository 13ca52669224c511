// The new-hire wage dialogs as the by-person view opens them, over the wage services' stand-in: the
// single-employee dialog (the pick, the wage and month checks, save and save-and-continue) and the
// error records of a refused submission with their export.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_radio_button.h"
#include "common/service_accessors.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "win/clipboard.h"
#include "win/messages.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time_format.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_nd_ary_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_rc_ary_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_syfqe_ary_dialog.h"
#include "velquor/wage/njfgztz/njfgztz_dglr_nd_ary_dialog.h"
#include "velquor/wage/njfgz/njfgz_fy4403_dialog.h"
#include "velquor/wage/njfgz_hint_ryxz_form.h"
#include "velquor/wage/njfgz_pltj_rc_dialog.h"
#include "velquor/wage/njfgz_plxg_dialog.h"
#include "velquor/wage/tests/amount_keys_check.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using testing::NjfgzRcAryViewTest;

// The inherited world already holds four staged rows, P1 to P4, and a plain Open() keeps them.
// That is why adding 钱七, who is P5, brings the count to 5.
class NjfgzWageDialogsTest : public NjfgzRcAryViewTest {
protected:
  // Runs the check against the single-employee dialog that "单个录入" opens.
  void AddSingle(const std::function<void(TfrmNjfgzDglr_rc_ary&)>& steps) {
    // Choosing the menu entry runs the dialog and returns after it has closed, so the handler is
    // registered first. Steps that end without saving are followed by a cancel, or the modal loop
    // would not end.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgzDglr_rc_ary&>(form);
      steps(dialog);
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    // The entries are addressed by position: 0 is the single-employee dialog and 3 the batch one.
    // Reordering the menu breaks these tests.
    view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[0].get());
  }
  // Plays a pick in the calendar. The handler may veto it through canSelect, and only an accepted
  // month is written to the box, so a refused pick leaves the text as it was. The first flag
  // chooses the start month, otherwise the end month is set.
  bool PickMonth(TfrmNjfgzDglr_rc_ary& dialog, bool first, int year, int month) {
    bool canSelect = true;
    controls::TjwQuillonDateEdit& edit = first ? *dialog.dtSxny : *dialog.dtSxnyz;
    const double date = rtl::EncodeDateTime(year, month, 1, 0, 0, 0, 0);
    edit.OnSelectDate(&edit, date, canSelect);
    if (canSelect) edit.SetText(rtl::FormatDateTime("yyyy-mm", date));
    return canSelect;
  }
  // Returns the person's first staged row, or null when there is none. The pointer leads into the
  // store's own list, so it should be used before the list changes again.
  const host::WageRow* StagedOf(const std::string& personId) {
    for (const host::WageRow& row : Store().Staged("rc_ary")) {
      if (row.personId == personId) return &row;
    }
    return nullptr;
  }
};

// Follows one dialog through its refusals in order: no person, no wage, an end month before the
// start month. Each leaves the dialog open with its boxes filled, so the next step corrects just
// one thing.
TEST_F(NjfgzWageDialogsTest, TheSingleDialogStagesThePickedPersonAfterItsChecks) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_rc_ary& dialog) {
    EXPECT_EQ(dialog.Caption(), "添加单个职工");
    EXPECT_FALSE(dialog.btnSave->Enabled());
    // Called directly because the button is still disabled; the handler checks for itself that a
    // person is picked.
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(LastBox(), "信息填写不完整");
    EXPECT_FALSE(PickMonth(dialog, true, 2026, 11));  // no person yet

    driver.Pick(dialog, "edtXm", "钱七");
    EXPECT_EQ(dialog.edtZjhm->Text(), "110101199505055678");
    EXPECT_EQ(dialog.edtYjfgz->Text(), "4,800.00");
    EXPECT_EQ(dialog.dtSxny->Text(), "2026-12");
    ASSERT_TRUE(dialog.btnSave->Enabled());
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(LastBox(), "请填写新缴费工资");

    dialog.edtXjfgz->SetText("5,200");
    dialog.edtXjfgzExit(nullptr);
    EXPECT_EQ(dialog.edtXjfgz->Text(), "5,200.00");
    // An end month of 2026-11 is accepted by the pick, with a reminder about back payment. Only
    // the save compares it with the start month 2026-12 and refuses it.
    EXPECT_TRUE(PickMonth(dialog, false, 2026, 11));
    EXPECT_EQ(LastBox(), "调增缴费工资时，若生效年月早于当前月份将产生补缴信息，请确认！");
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(LastBox(), "生效年月止须大于等于生效年月起");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);

    // 2027-06 lies after 2026-12, so the same save now goes through and closes the dialog.
    EXPECT_TRUE(PickMonth(dialog, false, 2027, 6));
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  const host::WageRow* row = StagedOf("P5");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->newWage, 5200);
  EXPECT_EQ(row->monthFrom, "2026-12");
  EXPECT_EQ(row->monthTo, "2027-06");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共5条记录");
}

// Ctrl+V must replace the whole text, not insert at the caret, and strip blanks, tabs and line
// ends from both sides. The dialogs are opened by their own functions, without the view.
TEST_F(NjfgzWageDialogsTest, APasteReplacesTheWageWithTheTrimmedClipboardTextInEveryWageDialog) {
  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages = common::GetInjfgz_rc_aryIntf();
  // Left empty; the batch dialog is cancelled here, so nothing reads it afterwards.
  rtl::ComPtr<host::IWageBatchParams> params;
  struct PasteDialogCase {
    const char* name;
    const char* edit;
    std::function<void()> open;
  } const dialogs[] = {
      {"new hire", "edtXjfgz", [] { ShowNjfgzDglr_rc_ary(); }},
      {"annual", "edtXjfgz", [] { ShowNjfgzDglr_nd_ary(); }},
      {"batch modify", "edtJfgz", [&] { ShowNjfgz_plxg(*wages, params, false); }},
  };
  struct PasteCase {
    const char* clipboard;
    // The order counts, as each paste starts from the text the one before left. "99" becomes
    // "12,345.6", then "800", and the empty clipboard leaves "800" standing.
    const char* shown;
  } const pastes[] = {{"  12,345.6\r\n", "12,345.6"}, {"\t800", "800"}, {"", "800"}};  // no text: nothing pasted
  for (const PasteDialogCase& d : dialogs) {
    SCOPED_TRACE(d.name);
    driver.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto* edit = dynamic_cast<controls::TNuvEdit*>(dialog.FindComponent(d.edit));
      ASSERT_NE(edit, nullptr);
      // A text to start from, so that a paste which only inserts would show up as a mixture with
      // the 99.
      edit->SetText("99");
      for (const PasteCase& c : pastes) {
        win::SetClipboardText(c.clipboard);
        driver.PressKey(dialog, d.edit, 'V', vcl::TShiftState{vcl::ssCtrl});
        EXPECT_EQ(edit->Text(), c.shown) << c.clipboard;
      }
      dialog.SetModalResult(vcl::mrCancel);
    });
    d.open();
  }
}

// The new wage of every single-employee dialog by person takes only amount keys (amount_keys_check.h),
// and a paste still replaces the whole text with the trimmed clipboard text.
TEST_F(NjfgzWageDialogsTest, TheNewWageOfEverySingleEmployeeDialogTakesOnlyAmountKeys) {
  struct KeysDialogCase {
    const char* name;
    std::function<void()> open;
  } const dialogs[] = {
      {"new hire", [] { ShowNjfgzDglr_rc_ary(); }},
      {"annual", [] { ShowNjfgzDglr_nd_ary(); }},
      {"adjustment", [] { ExecNjfgztzDglrNdAry(); }},
      {"first month", [] { ShowNjfgzDglr_syfqe_ary(); }},
  };
  for (const KeysDialogCase& d : dialogs) {
    SCOPED_TRACE(d.name);
    // The expectations sit inside the handler, so a dialog that never opens would let the test
    // pass unchecked. The flag makes that a failure.
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& dialog) {
      shown = true;
      auto* edit = dynamic_cast<controls::TNuvEdit*>(dialog.FindComponent("edtXjfgz"));
      ASSERT_NE(edit, nullptr);
      // The key check comes first because it may leave any text behind; the paste after it
      // replaces whatever is there.
      testing::ExpectOnlyAmountKeys(driver, *edit);
      win::SetClipboardText("  12,345.6\r\n");
      driver.PressKey(dialog, "edtXjfgz", 'V', vcl::TShiftState{vcl::ssCtrl});
      EXPECT_EQ(edit->Text(), "12,345.6");
      dialog.SetModalResult(vcl::mrCancel);
    });
    d.open();
    EXPECT_TRUE(shown);
  }
}

// Both kinds filter the value's keys alike (amount_keys_check.h).
// The annual and adjustment dialogs hand the service the text as typed: the trimmed name only decides
// whether to search, and an id number must be longer than 3 characters as typed.
TEST_F(NjfgzWageDialogsTest, TheAnnualAndAdjustmentDialogsSearchWithTheTextAsTyped) {
  // Both dialogs are handled through their common base TAnnualWageEntryDialog, so one set of cases
  // covers the two. They differ in the service whose journal is read.
  struct SearchDialogCase {
    const char* component;
    std::function<void()> open;
  } const dialogs[] = {
      {"Injfgz_nd_aryIntf", [] { ShowNjfgzDglr_nd_ary(); }},
      {"Injfgztz_nd_aryIntf", [] { ExecNjfgztzDglrNdAry(); }},
  };
  struct SearchCase {
    const char* typed;
    bool byName;
    // Spaces alone trim to nothing, so no name search is made. " 678" has 4 characters as typed
    // and is searched, though only 3 are digits; "678" has 3 and is not.
    bool asked;
  } const cases[] = {{"  钱  ", true, true}, {"   ", true, false}, {" 678", false, true},
                     {"678", false, false},  {" 5678 ", false, true}};
  for (const SearchDialogCase& d : dialogs) {
    SCOPED_TRACE(d.component);
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TAnnualWageEntryDialog&>(form);
      for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The journal keeps growing over the cases, so a new query is recognised by the list being
        // longer than before the search.
        const auto before = services.host.components.journal->CallsOf(std::string(d.component) + ".QueryPersons");
        dialog.SearchPersons(c.typed, c.byName);
        const auto after = services.host.components.journal->CallsOf(std::string(d.component) + ".QueryPersons");
        const bool asked = after.size() > before.size();
        EXPECT_EQ(asked, c.asked);
        // Without a new call the last entry would belong to an earlier case, so its arguments are
        // compared only when a query was both made and expected.
        if (!asked || !c.asked) continue;
        // The name is argument 5 and the id number argument 6 of the query; the text must arrive
        // there with its spaces.
        EXPECT_EQ(after.back().arguments[c.byName ? 5 : 6], std::string(c.typed));
      }
      dialog.SetModalResult(vcl::mrCancel);
    });
    d.open();
  }
}

// The kind is chosen before the keys are tried, because the same box holds a ratio for one kind
// and an amount for the other. The dialog is cancelled each time, so no batch change results.
TEST_F(NjfgzWageDialogsTest, BatchModifyTakesOnlyAmountKeysForEitherKind) {
  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages = common::GetInjfgz_rc_aryIntf();
  rtl::ComPtr<host::IWageBatchParams> params;
  for (const char* kind : {"按比率", "按固定金额"}) {
    SCOPED_TRACE(kind);
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgz_plxg&>(form);
      driver.Pick(dialog, "cbbUpdateType", kind);
      testing::ExpectOnlyAmountKeys(driver, *dialog.edtJfgz);
      dialog.btnCancelClick(nullptr);
    });
    ShowNjfgz_plxg(*wages, params, false);
  }
}

// With this setting at "N" a month of an earlier year is refused by the dialog itself, before the
// service is asked. The text goes back to the last accepted month, 2026-12.
TEST_F(NjfgzWageDialogsTest, PastYearsAreRefusedAndTheLastAcceptedMonthComesBack) {
  Open();
  // Set after Open(), which shows that the dialog looks at the setting later than the view's
  // start.
  syspzxx->xtcs["ENABLE_YDWNGZ"] = "N";
  AddSingle([&](TfrmNjfgzDglr_rc_ary& dialog) {
    driver.Pick(dialog, "edtXm", "钱七");
    EXPECT_FALSE(PickMonth(dialog, true, 2025, 12));
    EXPECT_EQ(LastBox(), "客户端不支持申报往年工资，若需要申报往年工资，请前往大厅进行申报");
    EXPECT_EQ(dialog.dtSxny->Text(), "2026-12");
    // Still no call: the refusal for 2025-12 came from the dialog. The 2026-01 pick below is in
    // the current year and makes the first call.
    EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 0u);
    EXPECT_TRUE(PickMonth(dialog, true, 2026, 1));  // this year goes on to the service
    EXPECT_EQ(Calls("CheckPersonEffectiveMonth"), 1u);
  });
  EXPECT_EQ(StagedOf("P5"), nullptr);  // cancelled
}

// Here the person stays picked after the save while the boxes are emptied, so the save button
// remains enabled without a name on show.
TEST_F(NjfgzWageDialogsTest, SaveAndContinueStaysOpenWithEmptyBoxesForTheSamePerson) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_rc_ary& dialog) {
    driver.Pick(dialog, "edtZjhm", "110101199505055678");
    dialog.edtXjfgz->SetText("5000");
    driver.Click(*dialog.btnSaveContinue);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    EXPECT_EQ(dialog.edtXm->Text(), "");
    EXPECT_EQ(dialog.edtXjfgz->Text(), "");
    EXPECT_EQ(dialog.edtYjfgz->Text(), "0.00");
    EXPECT_TRUE(dialog.btnSave->Enabled());  // the person stays picked
  });
  const host::WageRow* row = StagedOf("P5");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->newWage, 5000);
  // The end month was never chosen and is stored as an empty text, not as a copy of the start
  // month.
  EXPECT_EQ(row->monthTo, "");
}

// One click on submit leads to the check, the list of refused rows and their export. With 3 of 4
// rows refused, nothing is submitted, not even the row that passed.
TEST_F(NjfgzWageDialogsTest, RefusedRowsAreListedWithTheirReasonsAndExportedFromTheDialog) {
  // The import template has to lie in the test's folder before the dialog exports, so it is copied
  // there first.
  const std::string imports = services.folder.Path() + "/M7/Templates/Import/";
  std::filesystem::create_directories(imports);
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/新参保职工缴费工资导入模板.xlsx",
                             imports + "新参保职工缴费工资导入模板.xlsx");
  Open();
  TickRows({0});
  const std::string file = services.folder.Path() + "/错误.xlsx";
  // Stands in for the user in the file dialog: it enters the path and returns true, as if the
  // choice had been confirmed. The hook keeps its own copy of the path.
  vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(file);
    return true;
  });
  std::string hint;
  std::vector<std::string> first;
  int rows = 0;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    hint = dialog.lblHint->Caption();
    // The title row is taken off, which leaves the number of refused rows.
    rows = dialog.Grid().RowCount() - 1;
    for (int col = 0; col < 4; ++col) first.push_back(dialog.Grid().Cells(col, 1));
    // The export is clicked before the OK button, because OK closes the dialog.
    driver.Click(*dialog.btnExport);
    driver.Click(*dialog.btnOk);
  });
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(hint, "本次共勾选4条，其中3条数据有误，请修改后重新申报。");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(first, (std::vector<std::string>{"新缴费工资不能为空", "李四", "居民身份证", "110101199202022345"}));
  EXPECT_EQ(Calls("SubmitDeclaration"), 0u);
  EXPECT_EQ(Calls("ExportRows"), 1u);
  EXPECT_TRUE(std::filesystem::exists(file));
}

// With no staged rows left, the start asks what to do about persons who have no wage. Escape
// declines without staging anybody or opening another view; the by-person button stages them.
TEST_F(NjfgzWageDialogsTest, TheThreeWayPromptStagesByPersonAndEscapeDoesNothing) {
  Store().Staged("rc_ary").clear();
  std::string message;
  // The second argument answers the prompt that comes up while the view is still opening, so it
  // has to be passed in and cannot be registered afterwards.
  Open("", [&](vcl::TCustomForm& form) {
    auto& prompt = dynamic_cast<TfrmNjfgzHint_ryxz&>(form);
    message = prompt.lblMsg->Caption();
    driver.PressKey(prompt, win::VK_ESCAPE);
  });
  EXPECT_EQ(message, "存在缴费工资为空的职工，是否立即进行缴费工资申报？");
  EXPECT_EQ(Calls("AddEmptyWagePersons"), 0u);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");

  view->Free();
  view = nullptr;
  Open("", [&](vcl::TCustomForm& form) { driver.Click(form, "btnByPerson"); });
  // The count runs over both starts. As Escape made no call, the single one belongs to the button.
  EXPECT_EQ(Calls("AddEmptyWagePersons"), 1u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
}

// Each person may have several candidate wages and one must be chosen. The persons are loaded and
// queried first, because the dialog works on a ready list of items and writes the choices back
// into it.
TEST_F(NjfgzWageDialogsTest, TheReuseDialogWantsAChosenWageInEveryRowBeforeItCloses) {
  // The candidates are one text, separated by line breaks: 孙八 has two to choose from, 周九 only one.
  Store().Load(rtl::ParseJson(R"({"persons": [
    {"personId": "P6", "name": "孙八", "idType": "201", "idNumber": "110101199606066789", "candidateWages": "5000.00\n5200.00"},
    {"personId": "P7", "name": "周九", "idType": "201", "idNumber": "110101199707077890", "candidateWages": "4100.00"}]})"),
               "wageServices");
  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages = common::GetInjfgz_rc_aryIntf();
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages->NewQueryCondition(condition);
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  wages->QueryPersons(rows, condition.Get(), nullptr, 0);
  ASSERT_EQ(rows->GetCount(), 2);
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmNjfgzFy4403&>(form);
    grid::TAdvStringGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.Cells(0, 2), "2");
    EXPECT_EQ(grid.Cells(1, 1), "孙八");
    EXPECT_EQ(grid.Cells(5, 1), "");
    EXPECT_FALSE(grid.CanEditCell(4, 1));
    // The pick itself sets the wage: the editing is then left without taking its text.
    auto pickWage = [&](int row, const std::string& wage) {
      ASSERT_TRUE(grid.EditCell(5, row));
      ASSERT_NE(grid.ShownCellEditorControl(), nullptr);
      driver.Pick(*grid.ShownCellEditorControl(), wage);
      grid.CancelInplaceEdit();
    };
    pickWage(1, "5200.00");
    ASSERT_TRUE(grid.EditCell(5, 1));  // opens on the picked wage
    EXPECT_EQ(grid.InplaceEditor().Text(), "5200.00");
    grid.CancelInplaceEdit();
    // Row 2 has no choice yet, although there is just one candidate: nothing is filled in by
    // itself. The refusal also moves the cursor to the missing cell, row 2, column 5.
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "请选择确定职工缴费工资异常的新缴费工资。");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 5);
    pickWage(2, "4100.00");
    driver.Click(*dialog.btnOk);
    if (dialog.ModalResult() == vcl::mrNone) driver.Click(*dialog.btnCancel);  // refused: fail, do not hang
  });
  // True means that the dialog was left with OK. The wages are then read from the same items that
  // were passed in.
  ASSERT_TRUE(ShowNjfgzFy4403(rows.Get()));
  rtl::ComPtr<host::Injfgz_ryItem> first, second;
  rows->GetItem(0, first);
  rows->GetItem(1, second);
  EXPECT_EQ(first->GetNewWage(), 5200);
  EXPECT_EQ(second->GetNewWage(), 4100);
}

// Save-and-continue closes one batch dialog and brings up a fresh one with the same defaults. The
// question about clearing the staged rows belongs to the first dialog only, so one queued answer
// is enough.
TEST_F(NjfgzWageDialogsTest, BatchAddStartsFromItsDefaultsAndContinuesWithoutAnotherClearQuestion) {
  Open();
  services.host.ui->QueueAnswer(host::kAnswerYes);  // clear the staged page first
  int shown = 0;
  for (bool more : {true, false}) {
    // Both handlers are registered in advance and used in turn: the first dialog saves and
    // continues, the second cancels. The flag is captured by value because the loop is over before
    // either one runs.
    driver.OnNextModal([&, more](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgz_pltj_rc&>(form);
      ++shown;
      EXPECT_EQ(dialog.edtDwbh->Text(), "请选择");
      EXPECT_TRUE(dialog.rbStopNo->Checked());
      EXPECT_TRUE(dialog.rbNoWageAll->Checked());
      driver.Click(more ? *dialog.btnSaveContinue : *dialog.btnCancel);
    });
  }
  view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[3].get());
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Calls("ClearStagedRows"), 1u);
  // Two dialogs but one call, as the cancelled one adds nobody.
  const auto calls = services.host.components.journal->CallsOf("Injfgz_rc_aryIntf.BatchAddPersons");
  ASSERT_EQ(calls.size(), 1u);
  // No unit number, no group, not stopped, with or without a wage.
  EXPECT_EQ(calls[0].arguments, rtl::ParseJson(R"(["", "-1", 0, -1, ""])"));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共5条记录");
  const auto messages = services.TakeMessages();
  // Searched for among all the messages, since others, such as the clear question, may be there
  // too.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "添加成功。"), messages.end());
}

// A batch change is either a ratio, the default with 100 %, or a fixed amount. It reaches only the
// ticked rows: P2 and P3 are changed, and P4 keeps its -1.
TEST_F(NjfgzWageDialogsTest, BatchModifyGivesTheTickedRowsAFixedWageAndMonths) {
  Open();
  TickRows({2, 3});
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmNjfgz_plxg&>(form);
    EXPECT_EQ(dialog.lblClassifier->Caption(), "%");
    EXPECT_EQ(dialog.edtJfgz->Text(), "100");
    EXPECT_EQ(dialog.dtSxny->Text(), "2026-12");
    // Changing the kind swaps the unit and empties the box, so the 100 meant as a percentage
    // cannot be saved as an amount of 100 yuan.
    driver.Pick(dialog, "cbbUpdateType", "按固定金额");
    EXPECT_EQ(dialog.lblClassifier->Caption(), "元");
    EXPECT_EQ(dialog.edtJfgz->Text(), "");
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "请填写新缴费工资");
    dialog.edtJfgz->SetText("7,000");
    bool canSelect = true;
    // Calling the handler gives its reminder but does not fill the box, so the text is set
    // separately below. The save then compares 2026-11 with the start month 2026-12 and refuses.
    dialog.dtSxnyz->OnSelectDate(dialog.dtSxnyz, rtl::EncodeDateTime(2026, 11, 1, 0, 0, 0, 0), canSelect);
    EXPECT_TRUE(canSelect);
    EXPECT_EQ(LastBox(), "生效年月早于当前月份将产生补缴信息，请确认。");
    dialog.dtSxnyz->SetText("2026-11");
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(LastBox(), "生效年月止须大于等于生效年月起");
    dialog.dtSxnyz->SetText("2027-06");
    driver.Click(*dialog.btnOk);
  });
  driver.Click(*view->btnBatchUpdate);
  for (const char* person : {"P2", "P3"}) {
    const host::WageRow* row = StagedOf(person);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->newWage, 7000) << person;
    EXPECT_EQ(row->monthTo, "2027-06") << person;
  }
  EXPECT_EQ(StagedOf("P4")->newWage, -1);  // not ticked
  EXPECT_EQ(Grid().Cells(6, 3), "7,000.00");
}

// The last argument of ShowNjfgz_plxg decides whether the months are asked for. Without them the
// boxes are hidden, the dialog is lower and the start month comes back empty.
TEST_F(NjfgzWageDialogsTest, ARatioIsTakenWithoutATestAndAKindWithoutMonthsAsksForNone) {
  Open();
  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages = common::GetInjfgz_rc_aryIntf();
  rtl::ComPtr<host::IWageBatchParams> params;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmNjfgz_plxg&>(form);
    EXPECT_FALSE(dialog.dtSxny->Visible());
    EXPECT_FALSE(dialog.lblSxnyz->Visible());
    EXPECT_EQ(dialog.ClientHeight(), 200);
    // An empty ratio is accepted, unlike an empty fixed amount. It is handed on as -1, so callers
    // must expect that value.
    dialog.edtJfgz->SetText("");
    driver.Click(*dialog.btnOk);
  });
  ASSERT_TRUE(ShowNjfgz_plxg(*wages, params, false));
  EXPECT_EQ(params->GetChangeKind(), 0);
  EXPECT_EQ(params->GetChangeValue(), -1);
  std::string month;
  params->GetMonthFrom(month);
  EXPECT_EQ(month, "");

  // Dropped so that the values read next can only come from the second dialog.
  params = nullptr;
  driver.OnNextModal([&](vcl::TCustomForm& form) { driver.Click(form, "btnOk"); });
  ASSERT_TRUE(ShowNjfgz_plxg(*wages, params, true));
  // OK without any entry returns the defaults: the ratio 100 and, as the months are shown this
  // time, 2026-12.
  EXPECT_EQ(params->GetChangeValue(), 100);
  params->GetMonthFrom(month);
  EXPECT_EQ(month, "2026-12");
}

}  // namespace
}  // namespace velquor
