// The first-month by-person wage view over the wage services' stand-in: the start with and without
// "nohint", the mode check, picking persons, wage cells, the submission's outcomes, the refused rows and
// the closing question, and its single-employee dialog.

#include <gtest/gtest.h>

#include <functional>

#include "controls/nuv_edit.h"
#include "rtl/json_parse.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_syfqe_ary_dialog.h"
#include "velquor/wage/njfgz/njfgz_syfqe_ary_view.h"
#include "velquor/wage/first_month/tests/first_month_wage_view_world.h"
#include "velquor/wage/wage_person_grid.h"
#include "vcl/controls/label.h"

namespace velquor {
namespace {

using nlohmann::json;

constexpr char kByPersonComponent[] = "Injfgz_syfqe_aryIntf";
// Compared whole with the last message box, so it has to match the view's text character for
// character.
constexpr char kNotice[] = "请注意！此功能仅适用于为首月工作未满全月的的职工申报首月非全额的缴费工资";
// Expected from both the view's search box and the single-employee dialog, which ties the two to
// one wording for a person who has no first-month wage.
constexpr char kNoFirstMonth[] =
    "本功能适用首月非全额缴费工资调整，该职工还未申报首月缴费工资，请先至【年度缴费工资申报】功能模块申报该职工"
    "缴费工资，再通过本功能调整首月缴费工资";

// The view does not exist until a test calls Open(), so rows staged before that are what its start
// finds, and rows staged later need a LoadStagedPage() to be seen.
class NjfgzSyfqeAryViewTest : public testing::FirstMonthViewTest<TfrmNjfgz_syfqe_ary> {
protected:
  NjfgzSyfqeAryViewTest() : FirstMonthViewTest(kNjfgzSyfqeAryMenuCode, true) {}
  grid::TAdvStringGrid& Grid() { return view->PersonGrid().Grid(); }
  // Stages the persons' first-month rows with those new wages (-1 for none), as the dialog would.
  void StageRows(const std::vector<std::pair<std::string, double>>& rows) {
    // Each row is a copy of the person's entry in the first-month book, so setting the new wage
    // leaves the book as it was. The id must belong to a person of the store, as the result of
    // FindPerson is dereferenced at once. Nothing filters duplicates: staging P1 twice gives two
    // rows.
    for (const auto& [personId, wage] : rows) {
      host::WageRow row = book().PersonOf(*Store().FindPerson(personId));
      row.newWage = wage;
      Store().Stage(host::kFirstMonthByPerson, row);
    }
  }
  host::FirstMonthBook& book() { return *services.host.components.firstMonthBook; }
  // A reference to the store's own list, not a copy: clearing it changes what the view finds on
  // its next query.
  std::vector<host::WageRow>& Staged() { return Store().Staged(host::kFirstMonthByPerson); }
  void AddSingle(const std::function<void(TfrmNjfgzDglr_syfqe_ary&)>& steps) {
    // The handler has to be registered before the click, because the click itself runs the modal
    // dialog and comes back only when it has closed. That is also why the steps may refer to the
    // caller's locals, and why results are checked after this method returns.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmNjfgzDglr_syfqe_ary&>(form);
      steps(dialog);
      // Steps that end without a save leave the result at mrNone. Cancelling then ends the modal
      // loop, which would otherwise keep the test waiting.
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    driver.Click(*view->btnDglr);
  }
};

// With "nohint" the start goes straight to counting and querying: no preparation, no mode check
// and no clearing. Rows staged beforehand must therefore survive Open(), which the switch from the
// by-type view relies on when it passes this parameter.
TEST_F(NjfgzSyfqeAryViewTest, NohintSkipsEveryStartCheckAndShowsTheRowsLeftStaged) {
  StageRows({{"P1", 5000}, {"P4", -1}});
  Open("nohint=1");
  EXPECT_EQ(Calls(kByPersonComponent), (std::vector<std::string>{"CountStagedRows", "QueryStagedRows"}));
  EXPECT_TRUE(services.TakeMessages().empty());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_EQ(Grid().Cells(5, 0), "原缴费工资（元）");
  EXPECT_EQ(Grid().Cells(6, 0), "新缴费工资（元）");
  EXPECT_EQ(Grid().Cells(7, 0), "生效年月");
  EXPECT_EQ(Grid().ColCount(), 8);
  // P1 keeps the book's 5200 as the original wage beside the staged 5000, both shown with a
  // thousands comma and two decimals.
  EXPECT_EQ((std::vector<std::string>{Grid().Cells(1, 1), Grid().Cells(5, 1), Grid().Cells(6, 1), Grid().Cells(7, 1)}),
            (std::vector<std::string>{"张三", "5,200.00", "5,000.00", "2026-11"}));
  // P4 was staged with -1, the mark for no new wage, which is shown as an empty cell and not as a
  // number.
  EXPECT_EQ(Grid().Cells(6, 2), "");
}

// The order matters: the declaration is prepared and the mode checked before the staged rows are
// cleared, and the clearing comes before the count and the query. The row for P1 is staged to
// prove this, since the page then shows 0 records.
TEST_F(NjfgzSyfqeAryViewTest, ANormalStartEmptiesTheStagedRowsAndShowsTheNotice) {
  StageRows({{"P1", 5000}});
  Open();
  EXPECT_EQ(Calls(kByPersonComponent),
            (std::vector<std::string>{"PrepareDeclaration", "SupportsDeclareByPerson", "ClearStagedRows",
                                      "CountStagedRows", "QueryStagedRows"}));
  EXPECT_EQ(LastBox(), kNotice);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  // The grid still has a row 1 when the list is empty; a height of 0 keeps that blank row out of
  // sight.
  EXPECT_EQ(Grid().RowHeights(1), 0);
  EXPECT_FALSE(view->btnSubmit->Enabled());
  EXPECT_FALSE(view->btnDelete->Enabled());
  EXPECT_TRUE(Opened().empty());
}

// A start may end in three ways before any row is touched: the preparation fails, the unit
// declares in neither mode, or it declares by type only. In the last case the by-type view opens
// instead of a message.
TEST_F(NjfgzSyfqeAryViewTest, StartRefusalsAndTheModeCheckCloseTheView) {
  struct Case {
    const char* script;      // the by-person service's steps
    const char* store;       // the modes the unit declares in
    const char* lastBox;     // "" when the by-type view opens
  };
  const Case cases[] = {
      {R"({"PrepareDeclaration": {"result": false, "error": "当前不在申报期"}})", "{}", "当前不在申报期"},
      {R"({"PrepareDeclaration": {}})", R"({"declaresByPerson": false, "declaresByType": false})",
       "该单位不支持按人员（按险种）申报"},
      {R"({"PrepareDeclaration": {}})", R"({"declaresByPerson": false, "declaresByType": true})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    // Script and modes are loaded before Open(), since the view asks for both while it starts.
    services.host.components.firstMonthWages->Script().Load(rtl::ParseJson(c.script), "wage", {});
    Store().Load(rtl::ParseJson(c.store), "wageServices");
    Open();
    EXPECT_FALSE(view->Visible());  // closed itself
    // A refused start must not cost the user the rows staged earlier, so neither the clearing nor
    // the query may have run.
    EXPECT_EQ(CallCount(kByPersonComponent, "ClearStagedRows"), 0u);
    EXPECT_EQ(CallCount(kByPersonComponent, "QueryStagedRows"), 0u);
    if (*c.lastBox != 0) {
      EXPECT_EQ(LastBox(), c.lastBox);
      EXPECT_TRUE(Opened().empty());
    } else {
      ASSERT_EQ(Opened().size(), 1u);
      // The parameter text is compared whole, so this also shows that the by-type view is opened
      // without "nohint".
      EXPECT_EQ(Opened()[0], std::make_pair(std::string("M7300-01-03-01-13"), std::string("PrevFuncCode=NONFUNCTION001")));
    }
    // Each case needs a new view and an empty journal; otherwise the zero counts and the last box
    // of the next case could come from this one.
    view->Free();
    view = nullptr;
    services.host.components.journal->Clear();
    services.TakeMessages();
  }
}

// The refusal forgets the picked person but leaves the boxes filled. "查询" goes by the picked
// person, so the id number still on show is not enough to stage anybody.
TEST_F(NjfgzSyfqeAryViewTest, APersonWithoutAFirstMonthWageIsRefusedAndForgotten) {
  Open();
  // A pick by name also fills in the id number, which is how the text checked below gets there.
  driver.Pick(*view, "edtXm", "王五");
  EXPECT_EQ(LastBox(), kNoFirstMonth);
  EXPECT_FALSE(view->HasPickedPerson());
  EXPECT_EQ(view->edtZjhm->Text(), "110101199303033456");  // the texts stay
  // "查询" then adds nobody.
  driver.Click(*view->btnSearchAdd);
  EXPECT_TRUE(Staged().empty());

  // A person with one is staged by "查询" with the first month the service knows.
  driver.Pick(*view, "edtZjhm", "110101199001011234");
  ASSERT_TRUE(view->HasPickedPerson());
  driver.Click(*view->btnSearchAdd);
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0].personId, "P1");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(7, 1), "2026-11");
  // The count covers the whole test: two picks and two clicks on "查询" lead to a single call.
  EXPECT_EQ(CallCount(kByPersonComponent, "PreparePerson"), 1u);
}

// A typed wage is parsed, stored in the staged row and written back to the cell in money format.
// "1,234.5" becomes 1234.5 in the row and "1,234.50" in the cell.
TEST_F(NjfgzSyfqeAryViewTest, WageCellsAreReadByTheServiceAndTheMonthCannotBeEdited) {
  StageRows({{"P1", 5000}});
  Open("nohint=1");
  driver.EditCell(*view, "gridWage", 6, 1, "1,234.5");
  EXPECT_EQ(Grid().Cells(6, 1), "1,234.50");
  EXPECT_EQ(Staged()[0].newWage, 1234.5);
  // Emptying the cell takes the wage back: the row returns to -1 rather than to 0 or to the
  // earlier 1234.5.
  driver.EditCell(*view, "gridWage", 6, 1, "");
  EXPECT_EQ(Grid().Cells(6, 1), "");
  EXPECT_EQ(Staged()[0].newWage, -1);
  // Name, original wage and effective month are read-only, so the driver throws when told to edit
  // them. The line after the loop confirms that the attempt left the month unchanged.
  for (int col : {1, 5, 7}) EXPECT_ANY_THROW(driver.EditCell(*view, "gridWage", col, 1, "2026-10")) << col;
  EXPECT_EQ(Staged()[0].monthFrom, "2026-11");
}

// After a submission the accepted rows leave the list and the others stay for another try. With
// four rows, 4 accepted leaves none, 1 accepted leaves three and 0 accepted leaves all four; the
// view stays open each time.
TEST_F(NjfgzSyfqeAryViewTest, SubmissionOutcomesKeepTheViewOpen) {
  struct Case {
    int accepted;
    std::string message;
  };
  const Case cases[] = {
      {4, "缴费工资提交成功，工资申报结果请稍后前往【缴费工资申报记录】功能中查看。"},
      {1, "本次共提交[4]条数据\r\n成功[1]条，请在“申报记录”模块获取申报结果\r\n失败[3]条，错误原因 \r\n"
          "首月缴费工资低于当地缴费基数下限"},
      {0, "提交失败：首月缴费工资低于当地缴费基数下限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepted);
    Staged().clear();
    // P1 appears twice on purpose: the messages and the rows left over are counted by row, not by
    // person.
    StageRows({{"P1", 5000}, {"P2", 4000}, {"P4", 3000}, {"P1", 4000}});
    Store().Load(rtl::ParseJson("{\"submissions\": [" + std::to_string(c.accepted) + "]}"), "wageServices");
    // Only the first pass opens the view. The later ones go on with the same one, which shows that
    // it can still be used after a submission; the reload is needed because the rows were staged
    // behind its back.
    if (view == nullptr) Open("nohint=1");
    view->LoadStagedPage();
    // Row 0 is the title row, and ticking it ticks the whole page: the messages below speak of
    // four submitted rows.
    TickRows({0});
    // The confirmation is asked during the click, so its answer has to be waiting beforehand.
    services.host.ui->QueueAnswer(host::kAnswerYes);
    driver.Click(*view->btnSubmit);
    EXPECT_EQ(LastBox(), c.message);
    EXPECT_EQ(Staged().size(), static_cast<size_t>(4 - c.accepted));
    EXPECT_TRUE(view->Visible());
    EXPECT_TRUE(Opened().empty());
    // With nothing accepted there is no re-query, so the ticks and the enabled button remain. With
    // 1 accepted the three rows left are unticked, and with 4 the list is empty; both disable the
    // button.
    EXPECT_TRUE(view->btnSubmit->Enabled() == (c.accepted == 0));  // a re-query unticks the rows
  }
  const auto& record = Store().Records().front();
  EXPECT_EQ(record.type, host::kFirstMonthDeclareType);
  EXPECT_EQ(CallCount(kByPersonComponent, "CheckSubmitRules"), 0u);
}

// The first-month wage must be lower than the original one. P1 with 6000 against 5200 is refused
// while P4 passes, hence "2 ticked, 1 wrong", and a single bad row stops the submission of both.
TEST_F(NjfgzSyfqeAryViewTest, AFailedCheckListsTheRefusedRowsOrTellsTheServicesReason) {
  StageRows({{"P1", 6000}, {"P4", 5000}});
  Open("nohint=1");
  TickRows({0});
  std::string hint, first;
  // The texts are copied out while the dialog is open and compared after the click, when the
  // dialog is gone.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& errors = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    hint = errors.lblHint->Caption();
    // Column 0 holds the reason and column 1 the name, so the two are joined here in reverse
    // order.
    first = errors.Grid().Cells(1, 1) + "：" + errors.Grid().Cells(0, 1);
    driver.Click(*errors.btnOk);
  });
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(hint, "本次共勾选2条，其中1条数据有误，请修改后重新申报。");
  EXPECT_EQ(first, "张三：首月非全额缴费工资须小于原缴费工资");
  EXPECT_EQ(CallCount(kByPersonComponent, "SubmitDeclaration"), 0u);

  // Now the check itself fails and names no rows. This view then shows the service's reason in a
  // message box instead of opening the list of refused rows. The rows are not ticked again, so a
  // refused check leaves the ticks in place.
  services.host.components.firstMonthWages->Script().Load(
      rtl::ParseJson(R"({"CheckBeforeSubmit": {"result": false, "error": "核验服务暂不可用"}})"), "wage", {});
  driver.Click(*view->btnSubmit);
  EXPECT_EQ(LastBox(), "核验服务暂不可用");
  EXPECT_EQ(CallCount(kByPersonComponent, "SubmitDeclaration"), 0u);
}

// Staged rows are lost on closing, so the view asks first. No vetoes the closing and keeps the
// rows; Yes allows it and empties the list.
TEST_F(NjfgzSyfqeAryViewTest, ClosingWithStagedRowsAsksAndNoKeepsThem) {
  StageRows({{"P1", 5000}});
  Open("nohint=1");
  bool canClose = true;
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->CanCloseQuery(view, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  EXPECT_EQ(Staged().size(), 1u);
  // The first call left false in the variable. The form's closing passes it in as true, so it is
  // set back before the handler runs again.
  canClose = true;
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->CanCloseQuery(view, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(Staged().empty());
}

// Unlike the by-type dialog, this one does not save without a new wage. The steps run in one
// dialog, so each starts from what the step before left in the boxes.
TEST_F(NjfgzSyfqeAryViewTest, TheSingleDialogTakesOnlyPersonsWithAFirstMonthWageAndANewWage) {
  Open();
  AddSingle([&](TfrmNjfgzDglr_syfqe_ary& dialog) {
    EXPECT_EQ(dialog.Caption(), "添加单个职工");
    EXPECT_FALSE(dialog.btnSave->Enabled());
    // The handler is called directly because the button is disabled. It makes its own check and
    // does not rely on the button's state.
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(LastBox(), "信息填写不完整");

    driver.Pick(dialog, "edtXm", "王五");
    EXPECT_EQ(LastBox(), kNoFirstMonth);
    EXPECT_FALSE(dialog.HasPickedPerson());
    EXPECT_FALSE(dialog.btnSave->Enabled());
    EXPECT_FALSE(dialog.btnSaveContinue->Enabled());

    driver.Pick(dialog, "edtXm", "张三");
    EXPECT_EQ(dialog.edtYjfgz->Text(), "5,200.00");
    EXPECT_EQ(dialog.edtSxny->Text(), "2026-11");
    ASSERT_TRUE(dialog.btnSave->Enabled());
    // An empty box and a text that is not a number are both taken as no wage; neither closes the
    // dialog or stages a row.
    for (const char* typed : {"", "abc"}) {
      dialog.edtXjfgz->SetText(typed);
      driver.Click(*dialog.btnSave);
      EXPECT_EQ(LastBox(), "请填写新缴费工资") << typed;
    }
    dialog.edtXjfgz->SetText("3100.5");
    // Leaving the box rewrites the typed amount in money format, and the save reads that text back
    // as 3100.5, comma and all.
    dialog.edtXjfgzExit(nullptr);
    EXPECT_EQ(dialog.edtXjfgz->Text(), "3,100.50");
    // Stages the row, empties the boxes and leaves the dialog open. AddSingle then cancels it, and
    // the one staged row checked below shows that cancelling does not take back what was already
    // saved.
    driver.Click(*dialog.btnSaveContinue);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    EXPECT_EQ(dialog.edtYjfgz->Text(), "0.00");
    EXPECT_EQ(dialog.edtSxny->Text(), "");
  });
  ASSERT_EQ(Staged().size(), 1u);
  EXPECT_EQ(Staged()[0].newWage, 3100.5);
  EXPECT_EQ(Staged()[0].monthFrom, "2026-11");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  // Draws the view into the build's folder to be looked at; no expectation depends on the picture.
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_syfqe_ary.png");
}

}  // namespace
}  // namespace velquor
