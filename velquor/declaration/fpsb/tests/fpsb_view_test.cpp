// The batched employee declaration view over the stand-in's kept list: the list sorted by period start
// and flipped by its header (queried again), the header fixed only over data, group check boxes that
// enable the submission, reset without a query, the agency "请选择" still asking for units, and the
// import with its found and not-found employees.

#include <gtest/gtest.h>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "rtl/tests/test_files.h"
#include "grid/tests/grid_test_support.h"
#include "vcl/graphics/image_list.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/declaration/fpsb/tests/fpsb_view_world.h"

namespace velquor {
namespace {

using FpsbViewTest = testing::FpsbViewWorld;
using testing::FpsbLine;

// Column 8 is the start of the period. The three lines are kept in the order B, A, C, so "ABC"
// shows that the opening query with sort true returned them by period: 2024-04, 2024-05, 2024-06.
TEST_F(FpsbViewTest, ThePeriodHeaderFlipsTheSortAndQueriesAgainWithTheFilters) {
  Keep({FpsbLine("B", "2024-05", "g1"), FpsbLine("A", "2024-04", "g2"), FpsbLine("C", "2024-06", "g3")});
  OpenFpsb();
  EXPECT_EQ(Names(), "ABC");
  // The whole argument is compared, so a filter member added to the query has to be added here
  // too. Unset filters travel as empty texts, not as missing members.
  EXPECT_EQ(Queries().back().arguments[0],
            nlohmann::json({{"xm", ""}, {"sfzjlxDm", ""}, {"sfzjhm", ""}, {"dwbh", ""}, {"ssqq", ""},
                            {"ssqz", ""}, {"sort", true}}));
  // The blanks around B must be gone from the query, and the header click has to send the current
  // filters along with the flipped sort.
  fpsbView->edtXm->SetText(" B ");
  ClickCellOf(8, 0);
  EXPECT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries().back().arguments[0]["sort"], false);
  EXPECT_EQ(Queries().back().arguments[0]["xm"], "B");
  EXPECT_EQ(Names(), "B");
  fpsbView->edtXm->SetText("");
  ClickCellOf(8, 0);
  EXPECT_EQ(Names(), "ABC");  // twice returns to the first order
  // The opening and the two clicks on column 8 make three queries, so the count must stay at 3
  // after this click.
  ClickCellOf(9, 0);
  EXPECT_EQ(Queries().size(), 3u);  // other headers do not sort
}

// The period header carries the sort sign (the third picture of the grid's list) through every re-query;
// no other header does.
TEST_F(FpsbViewTest, ThePeriodHeaderShowsTheSortSign) {
  constexpr vcl::TColor kSignBlue = 16024898;
  Keep({FpsbLine("B", "2024-05", "g1"), FpsbLine("A", "2024-04", "g2")});
  OpenFpsb();
  grid::TAdvStringGrid& grid = *fpsbView->Grid();
  ASSERT_NE(fpsbView->GridPictures(), nullptr);
  ASSERT_EQ(fpsbView->GridPictures()->Count(), 3);
  auto cellShows = [&](int col, vcl::TColor colour) { return grid::testing::CellShowsColour(grid, col, 0, colour); };
  // The first pass looks at the grid as opened, the second after one flip. Both expect picture
  // index 2, so the sign is the same for either sort direction; -1 means the cell has no picture.
  for (int click = 0; click < 2; ++click) {
    EXPECT_EQ(grid.ImageIdx(8, 0), 2) << "after " << click << " clicks";
    EXPECT_TRUE(cellShows(8, kSignBlue)) << "after " << click << " clicks";
    EXPECT_EQ(grid.ImageIdx(9, 0), -1);
    EXPECT_FALSE(cellShows(9, kSignBlue));
    ClickCellOf(8, 0);
  }
}

TEST_F(FpsbViewTest, TheHeaderIsFixedOnlyOverDataAndAGroupTicksTogetherEnablingTheSubmission) {
  // Nothing is kept yet, so the opening query returns no rows and the grid must have no fixed
  // header row.
  OpenFpsb();
  EXPECT_EQ(fpsbView->Grid()->FixedRows(), 0);
  EXPECT_FALSE(fpsbView->btnSubmit->Enabled());

  // Keeping lines changes only the manager's list; the search below brings them into the grid.
  // Rows 1 and 2 form one group and row 3 stands alone.
  Keep({FpsbLine("A", "2024-04", "Key1"), FpsbLine("B", "2024-05", "kEY1"), FpsbLine("C", "2024-06", "key2")});
  fpsbView->btnSearchClick(nullptr);
  EXPECT_EQ(fpsbView->Grid()->FixedRows(), 1);
  EXPECT_TRUE(fpsbView->Grid()->IsMergedCell(0, 1));  // keys agree apart from case
  EXPECT_FALSE(fpsbView->Grid()->IsMergedCell(0, 3));
  // The running number counts rows, not groups, so the third row shows 3 although it belongs to
  // the second group.
  EXPECT_EQ(fpsbView->Grid()->Cells(1, 3), "3");
  EXPECT_EQ(fpsbView->Grid()->Cells(13, 1), "800.00");
  EXPECT_EQ(fpsbView->Grid()->Cells(11, 1), "5,000.00");

  // Row 2 lies inside the merged cell of rows 1 and 2, whose box sits in row 1. That is why the
  // state is read from row 1 afterwards.
  ClickCellOf(0, 2);
  bool ticked = false;
  fpsbView->Grid()->GetCheckBoxState(0, 1, ticked);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(fpsbView->btnSubmit->Enabled());
  // This click meets the same box and clears it. No other group is ticked, so the submission is
  // disabled again.
  ClickCellOf(0, 1);
  EXPECT_FALSE(fpsbView->btnSubmit->Enabled());
}

// A search empties the grid until the manager answers: the previous result is not written again first.
TEST_F(FpsbViewTest, WhileTheManagerAnswersASearchTheGridShowsNoRows) {
  Keep({FpsbLine("B", "2024-05", "g1"), FpsbLine("A", "2024-04", "g2")});
  OpenFpsb();
  ASSERT_EQ(Names(), "AB");
  std::vector<std::string> shownDuringQuery;
  // The listener reads the grid at the moment the query is recorded, which is the only time the
  // emptied state can be seen from here.
  journal->SetListener([&](const host::RecordedCall& call) {
    if (call.operation == "QueryFpsbList") shownDuringQuery.push_back(Names());
  });
  fpsbView->btnSearchClick(nullptr);
  // The listener holds a reference to a local vector, so it is removed before the test ends.
  journal->SetListener(nullptr);
  // One entry with an empty text means exactly one query ran and no names were in the grid during
  // it.
  EXPECT_EQ(shownDuringQuery, std::vector<std::string>{""});
  EXPECT_EQ(Names(), "AB");
}

TEST_F(FpsbViewTest, PeriodsArePickedFromTheCalendarOnly) {
  OpenFpsb();
  // The inner edit is disabled, so typing is ruled out. The prompt is display text only: Text
  // stays empty and cannot be taken for a period.
  for (controls::TjwQuillonDateEdit* edit : {fpsbView->dtFkssqq, fpsbView->dtFkssqz}) {
    EXPECT_FALSE(edit->EditControl().Enabled());
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->DisplayText(), "请选择生效年月");
  }
}

TEST_F(FpsbViewTest, ResetClearsTheFiltersWithoutAQueryAndTheAgencyChoiceStillAsksForUnits) {
  OpenFpsb();
  // Opening the view may already have asked for units, so the test counts from here and expects
  // one more call in all.
  const size_t unitCalls = journal->CallsOf("ICompanyService.GetDwbhList").size();
  fpsbView->edtXm->SetText("张");
  fpsbView->cbbSbjbjg->SetItemIndex(1);
  fpsbView->btnResetClick(nullptr);
  EXPECT_EQ(fpsbView->edtXm->Text(), "");
  EXPECT_EQ(fpsbView->cbbSbjbjg->ItemIndex(), 0);
  // The single query is the one made on opening; the reset adds none.
  EXPECT_EQ(Queries().size(), 1u);
  const auto units = journal->CallsOf("ICompanyService.GetDwbhList");
  ASSERT_EQ(units.size(), unitCalls + 1);
  EXPECT_EQ(units.back().arguments[0], "");
}

// One import outcome: how many employees the manager finds and misses, the user's answer, the
// exact messages expected and the size of the kept list afterwards.
struct FpsbImportCase {
  const char* name;
  int found;
  int notFound;
  int answer;  // to the continue question; 0 when none is asked
  std::vector<std::string> messages;
  size_t kept;
};

TEST_F(FpsbViewTest, TheImportAddsTheFoundEmployeesAfterItsQuestionOrNotice) {
  // With 1 found and 2 not found the question names 3 imported, 2 without and 1 with undeclared
  // premiums. Answering yes keeps 1 row, answering no keeps 0.
  const FpsbImportCase cases[] = {
      {"all found", 2, 0, 0, {"导入成功！"}, 2},
      {"none found", 0, 2, 0, {"本次导入的职工不存在未申报的社保费信息，请检查后重新导入。"}, 0},
      {"some found, continued", 1, 2, host::kAnswerYes,
       {"本次共导入3条职工数据，其中2条职工不存在未申报的社保费信息，1条职工存在未申报的社保费信息，"
        "是否继续导入成功的职工数据？"},
       1},
      {"some found, declined", 1, 2, host::kAnswerNo,
       {"本次共导入3条职工数据，其中2条职工不存在未申报的社保费信息，1条职工存在未申报的社保费信息，"
        "是否继续导入成功的职工数据？"},
       0},
  };
  OpenFpsb();
  rtl::testing::TempFolder input;
  vcl::driver::TFileDialogAnswers files;
  for (const FpsbImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has to begin with no kept rows, because a pending list brings up another question
    // before the file is chosen.
    Keep({});
    nlohmann::json found = nlohmann::json::array(), notFound = nlohmann::json::array(),
                   employees = nlohmann::json::array();
    for (int i = 0; i < c.found; ++i) found.push_back(FpsbLine("F" + std::to_string(i), "2024-05", "g"));
    for (int i = 0; i < c.notFound; ++i) notFound.push_back({{"xm", "N" + std::to_string(i)}});
    for (int i = 0; i < c.found + c.notFound; ++i) employees.push_back({{"xm", "E" + std::to_string(i)}});
    // The import step supplies the office code and the employees read from the file; the query
    // step then splits the employees into found and not found.
    fpsb->Script().Load({{"ImportZgxx", {{"out", {{"swjgDm", "14403050000"}, {"ssqq", "2024-05"},
                                                  {"ssqz", "2024-05"}, {"employees", employees}}}}},
                         {"QueryZgWsbxx", {{"out", {{"found", found}, {"notFound", notFound}}}}}},
                        "fpsbIntf", {});
    // An answer is queued only where a question is expected, so that none is left over for the
    // next case.
    if (c.answer != 0) services.host.ui->QueueAnswer(c.answer);
    // Called for its effect: messages from before the import are dropped and the comparison below
    // sees only the new ones.
    Messages();
    files.Choose(input.File("staff.xlsx"));
    fpsbView->mniImportClick(nullptr);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(fpsb->KeptList().size(), c.kept);
    // The tax office code must be passed on from the import result as the first argument of the
    // employee query.
    EXPECT_EQ(journal->CallsOf("IFpsbIntf.QueryZgWsbxx").back().arguments[0], "14403050000");
  }
}

TEST_F(FpsbViewTest, AFailedImportWarnsWithTheManagersTextAndAPendingListAsksFirst) {
  Keep({FpsbLine("A", "2024-04", "g")});
  OpenFpsb();
  rtl::testing::TempFolder input;
  vcl::driver::TFileDialogAnswers files;
  // Declining the first question must end the import before a file is asked for, which the empty
  // list of file dialogs confirms.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  Messages();
  fpsbView->mniImportClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"列表中存在未提交的职工数据，继续导入则会删除列表数据，是否继续导入？"});
  EXPECT_TRUE(files.Asked().empty());

  fpsb->Script().Load({{"ImportZgxx", {{"result", false}, {"error", "模板不正确"}}}}, "fpsbIntf", {});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  files.Choose(input.File("staff.xlsx"));
  fpsbView->mniImportClick(nullptr);
  EXPECT_EQ(Messages().back(), "导入失败，模板不正确");
  // Agreeing to the deletion is not enough to lose the list: the import failed, so the row kept at
  // the start is still there.
  EXPECT_EQ(fpsb->KeptList().size(), 1u);
}

}  // namespace
}  // namespace velquor
