// The unit-number entry: what typing and pasting leave, which numbers are refused, the tiles and their
// delete marks, and the query loop with its result dialog, the fetch of fresh registrations and replies
// that lack what they should carry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "grid/virtual_string_tree.h"
#include "ostrane/association/append_dwlb_dialog.h"
#include "ostrane/association/dwtj_result_dialog.h"
#include "ostrane/association/tests/unit_query_world.h"
#include "ostrane/association/unit_number_tiles.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "win/clipboard.h"

namespace ostrane {
namespace {

using nlohmann::json;
using testing::FoundUnit;
using testing::RefusedUnit;

// Drives the entry dialog in two ways: Open and Add work on a dialog that is not modal, while
// RunEntry queues answers for the modal dialogs that AppendUnitNumbers shows. Results are compared
// as one text line per result dialog, collected in results.
class AppendDwlbTest : public ::testing::Test {
protected:
  // An open entry dialog, not modal.
  TfrmAppendDwlb& Open() {
    form.reset(vcl::Create<TfrmAppendDwlb>(nullptr));
    // The dialog gets a pointer to the list. present is declared before form, so it is destroyed
    // after it.
    form->SetPresentNumbers(&present);
    form->Show();
    return *form;
  }
  void Add(const std::string& number) {
    // Sets the text in one go instead of typing it key by key as RunEntry does.
    form->edtDwbh->SetText(number);
    driver.Click(*form->NuvSpeedButton1);
  }
  // The list's client point inside the tile at (row, column), on its delete mark or its text.
  vcl::TPoint TilePoint(int row, int column, bool onDeleteMark) {
    grid::TVirtualStringTree& list = *form->vtGldjList;
    grid::PVirtualNode node = list.GetFirst();
    // The row must exist, because the walk does not check for the end of the list.
    for (int r = 0; r < row; ++r) node = list.GetNext(node);
    vcl::TRect cell = list.ColumnRect(column);
    const vcl::TRect line = list.GetDisplayRect(node);
    // The column gives the left and right edges and the row's node gives the top and bottom, which
    // together make the tile's cell.
    cell.Top = line.Top;
    cell.Bottom = line.Bottom;
    const TileParts parts = LayOutTile(cell);
    const vcl::TRect& target = onDeleteMark ? parts.picture : parts.text;
    return {(target.Left + target.Right) / 2, (target.Top + target.Bottom) / 2};
  }
  void PointAt(vcl::TPoint inList) {
    // The dispatcher is given the form, so the point goes from the list's coordinates through the
    // screen's to the form's.
    const vcl::TPoint p = form->ScreenToClient(form->vtGldjList->ClientToScreen(inList));
    vcl::InputDispatcher().MouseMove(*form, p.X, p.Y);
  }
  // Runs the dialog modally: answer types the numbers, adds each and confirms; later answers go to the
  // result dialogs.
  bool RunEntry(const std::vector<std::string>& numbers) {
    driver.OnNextModal([numbers, this](vcl::TCustomForm& dialog) {
      auto& entry = dynamic_cast<TfrmAppendDwlb&>(dialog);
      for (const std::string& number : numbers) {
        driver.Type(*entry.edtDwbh, number);
        driver.Click(*entry.NuvSpeedButton1);
      }
      driver.Click(*entry.btnOK);
    });
    // The entry dialog opens first, so its answer is queued before those of the result dialogs.
    // The list is then cleared, and a second RunEntry in the same test needs new AnswerResult
    // calls.
    for (bool fetch : resultAnswers) QueueResultAnswer(fetch);
    resultAnswers.clear();
    return AppendUnitNumbers(nullptr, present, found);
  }
  // The next result dialog the entry shows notes its rows and numbers, then clicks the link or closes.
  void AnswerResult(bool fetch) { resultAnswers.push_back(fetch); }
  void QueueResultAnswer(bool fetch) {
    driver.OnNextModal([fetch, this](vcl::TCustomForm& dialog) {
      auto& result = dynamic_cast<TfrmDwtjResult&>(dialog);
      // The line begins with total/found/failed and " link" when the link panel is visible, such
      // as "3/1/2 link"; each failure follows after " | " with its columns 0, 1 and 3.
      std::string seen = result.lblTotal->Caption() + "/" + result.lblSusess->Caption() + "/" +
                         result.lblErr->Caption() + (result.pnlHqdwcbxx->Visible() ? " link" : "");
      for (int row = 0; row < result.FailureCount(); ++row) {
        seen += " | " + result.CellText(row, 0) + " " + result.CellText(row, 1) + " " + result.CellText(row, 3);
      }
      results.push_back(seen);
      if (fetch) driver.Click(*result.lblHqdwcbxx);
      // A successful fetch may have closed the dialog by itself. Only one still without a result
      // gets the close click, without which the modal loop would not end.
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(*result.btnClose);
    });
  }

  testing::UnitQueryWorld world;
  vcl::driver::TestDriver driver;
  std::vector<std::string> present{"44030000001"};
  std::unique_ptr<TfrmAppendDwlb, vcl::Freer> form;
  json found;
  std::vector<std::string> results;
  std::vector<bool> resultAnswers;
};

TEST_F(AppendDwlbTest, OnlyDigitsSurviveTypingAndPasting) {
  vcl::TEdit& edit = *Open().edtDwbh;
  driver.Type(edit, "12.34");
  EXPECT_EQ(edit.Text(), "1234");
  // Typing goes on behind the "1234" already there, so only the 5 is added.
  driver.Type(edit, "ab-5 ");
  EXPECT_EQ(edit.Text(), "12345");

  win::SetClipboardText(" 98a.76\r\n单位 ");
  driver.PressKey(*form, 'V', {vcl::ssCtrl});
  EXPECT_EQ(edit.Text(), "9876");  // the edit emptied first, the paste cleaned
  EXPECT_EQ(edit.SelLength(), 4);

  edit.Clear();
  // Typing and pasting are both cut at 30 digits: 35 typed and 40 pasted each leave 30.
  driver.Type(edit, std::string(35, '7'));
  EXPECT_EQ(edit.Text(), std::string(30, '7'));
  win::SetClipboardText(std::string(40, '3'));
  driver.PressKey(*form, 'V', {vcl::ssCtrl});
  EXPECT_EQ(edit.Text(), std::string(30, '3'));
}

TEST_F(AppendDwlbTest, EmptyDuplicateAndTheHundredAndFirstNumbersAreRefused) {
  Open();
  Add("");
  Add("44030000001");  // shown in the manager already
  Add("5001");
  Add("5001");
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"请输入单位编号！", "该单位编号已添加，请重新录入。",
                                                     "该单位编号已添加，请重新录入。"}));
  EXPECT_EQ(form->Entered(), (std::vector<std::string>{"5001"}));
  // 5001 is already entered, so 6002 to 6100 add 99 more and reach the limit exactly. The number
  // in present does not count towards it.
  for (int i = 2; i <= kMaxUnitNumbers; ++i) Add(std::to_string(6000 + i));
  ASSERT_EQ(form->Entered().size(), 100u);
  // 7777 is new, so this refusal can come only from the limit and not from the duplicate check.
  Add("7777");
  EXPECT_EQ(world.Shown().back(), "最多只能输入100个单位编号！");
  EXPECT_EQ(form->Entered().size(), 100u);
  // 100 numbers at five to a row fill 20 rows.
  EXPECT_EQ(form->vtGldjList->RootNodeCount(), 20u);
}

TEST_F(AppendDwlbTest, NumbersAreTilesFiveToARowAndTheirDeleteMarkRemovesThem) {
  Open();
  // Even without a number the list keeps one row.
  EXPECT_EQ(form->vtGldjList->RootNodeCount(), 1u);
  for (int i = 1; i <= 7; ++i) Add("10" + std::to_string(i));
  EXPECT_EQ(form->vtGldjList->RootNodeCount(), 2u);
  // The seventh number has index 6, which is row 1, column 1; the next tile of that row is empty.
  EXPECT_EQ(form->TileNumber(1, 1), "107");
  EXPECT_EQ(form->TileNumber(1, 2), "");
  EXPECT_EQ(form->vtGldjList->Header().Column(0).Width(), (form->vtGldjList->Width() - 1) / 5);
  // Column 3 of the first row is the fourth number.
  EXPECT_EQ(form->vtGldjList->GetHint(form->vtGldjList->GetFirst(), 3), "104");

  vcl::Surface picture = vcl::RenderToSurface(*form);
  // The picture is only written out to be looked at; nothing below compares it.
  picture.SavePng(std::string(M7_BIN_DIR) + "/association_append_dwlb.png");

  vcl::TPoint text = TilePoint(0, 2, false);
  PointAt(text);
  EXPECT_EQ(form->vtGldjList->Cursor(), vcl::crDefault);
  // A click on the tile's text must leave all seven numbers in place.
  driver.ClickAt(*form->vtGldjList, text);
  EXPECT_EQ(form->Entered().size(), 7u);
  vcl::TPoint mark = TilePoint(0, 2, true);
  PointAt(mark);
  EXPECT_EQ(form->vtGldjList->Cursor(), vcl::crHandPoint);
  // Row 0, column 2 holds "103". The later numbers move up one tile, and the six that are left
  // still need two rows.
  driver.ClickAt(*form->vtGldjList, mark);
  EXPECT_EQ(form->Entered(), (std::vector<std::string>{"101", "102", "104", "105", "106", "107"}));
  EXPECT_EQ(form->vtGldjList->RootNodeCount(), 2u);
}

TEST_F(AppendDwlbTest, ConfirmingNeedsANumberAndFindingEveryOneShowsNoResult) {
  Open();
  // With nothing entered, confirming only warns, and no query is sent.
  driver.Click(*form->btnOK);
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"请添加单位编号！"}));
  EXPECT_TRUE(world.kjywr.queries.empty());

  // A scripted answer holds whether the query succeeds, the reply by unit number, and the error
  // text.
  world.kjywr.answers = {{true, {{"5001", FoundUnit("5001")}, {"5002", FoundUnit("5002")}}, ""}};
  ASSERT_TRUE(RunEntry({"5001", "5002"}));
  // The numbers go out in one query, in the order entered and each followed by a comma.
  EXPECT_EQ(world.kjywr.queries, (std::vector<std::string>{":5001,5002,"}));
  EXPECT_EQ(found, json({{"5001", FoundUnit("5001")}, {"5002", FoundUnit("5002")}}));
  // Only the entry dialog was shown modally, so no result dialog appeared when every number was
  // found.
  EXPECT_EQ(driver.ModalsShown(), (std::vector<std::string>{"TfrmAppendDwlb"}));
}

TEST_F(AppendDwlbTest, FailuresAreListedAndClosingTheResultKeepsTheUnitsFound) {
  // Each failing number fails in its own way; 5006 is missing from the reply altogether.
  world.kjywr.answers = {{true,
                          {{"5001", FoundUnit("5001")},
                           {"5002", RefusedUnit("[E1]单位已注销")},
                           {"5003", {{"isOK", true}}},  // no data
                           {"5004", {{"Err", "无结果"}}},  // no isOK
                           {"5005", {{"isOK", false}}}},  // no Err
                          ""}};
  AnswerResult(false);
  ASSERT_TRUE(RunEntry({"5001", "5002", "5003", "5004", "5005", "5006"}));
  EXPECT_EQ(found, json({{"5001", FoundUnit("5001")}}));
  ASSERT_EQ(results.size(), 1u);
  // Of six numbers one is found and five fail. Failures are listed last entered first, so 5006
  // leads. A missing entry and one without data get the not-found text, while 5005, which has no
  // Err, shows an empty reason.
  EXPECT_EQ(results[0],
            "6/1/5 | 1 5006 获取单位信息失败,未查询到此单位编号 | 2 5005  | 3 5004 无结果"
            " | 4 5003 获取单位信息失败,未查询到此单位编号 | 5 5002 [E1]单位已注销");
  EXPECT_EQ(world.kjywr.queries.size(), 1u);  // closed: no second query
}

TEST_F(AppendDwlbTest, AFetchOfFreshRegistrationsQueriesTheFailingNumbersAgain) {
  // This switch is what makes the link to the fetch visible in the result dialog.
  world.syspzxx.xtcs["ENABLE_CBDJSSHQ"] = "Y";
  // The first reply leaves out 5003, so both a refused and an absent number must be fetched and
  // asked for again.
  world.kjywr.answers = {{true, {{"5001", FoundUnit("5001")}, {"5002", RefusedUnit("未登记")}}, ""},
                         {true, {{"5002", FoundUnit("5002")}, {"5003", RefusedUnit("仍未登记")}}, ""}};
  world.kjywr.fetched = 2;
  AnswerResult(true);
  AnswerResult(false);
  ASSERT_TRUE(RunEntry({"5001", "5002", "5003"}));
  // Only the two failing numbers are fetched, and in the order entered, unlike the reversed list
  // in the dialog.
  EXPECT_EQ(world.kjywr.fetches, (std::vector<std::string>{"1:5002,5003,"}));
  EXPECT_EQ(world.kjywr.queries, (std::vector<std::string>{":5001,5002,5003,", ":5002,5003,"}));
  // The second result counts only the numbers queried again: 2 in all, 1 found, 1 failed.
  EXPECT_EQ(results, (std::vector<std::string>{"3/1/2 link | 1 5003 获取单位信息失败,未查询到此单位编号 | 2 5002 未登记",
                                               "2/1/1 link | 1 5003 仍未登记"}));
  // 5001 comes from the first reply and 5002 from the second, so the later query adds to the units
  // found before.
  EXPECT_EQ(found, json({{"5001", FoundUnit("5001")}, {"5002", FoundUnit("5002")}}));
}

TEST_F(AppendDwlbTest, AFailedFetchIsShownAndOnlyFetchedUnitsQueryAgain) {
  world.syspzxx.xtcs["ENABLE_CBDJSSHQ"] = "Y";
  world.kjywr.answers = {{true, {{"5001", RefusedUnit("未登记")}}, ""}};
  world.kjywr.fetchError = "实时获取参保登记与特殊缴费信息失败！超时\r\n";
  AnswerResult(true);  // nothing fetched: the result stays open until closed
  ASSERT_TRUE(RunEntry({"5001"}));
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"实时获取参保登记与特殊缴费信息失败！超时\r\n"}));
  // With nothing fetched there is no second query.
  EXPECT_EQ(world.kjywr.queries.size(), 1u);
  EXPECT_TRUE(found.empty());

  // Two answers are scripted because the fetch now reports one unit, which leads to a second
  // query, and that one fails.
  world.kjywr.answers = {{true, {{"5001", RefusedUnit("未登记")}}, ""}, {false, {}, "网络中断"}};
  world.kjywr.fetched = 1;
  AnswerResult(true);
  ASSERT_TRUE(RunEntry({"5001"}));  // a later query's failure still ends with OK
  EXPECT_EQ(world.Shown().back(), "网络中断");
  // One query came from the first run and two from this one.
  EXPECT_EQ(world.kjywr.queries.size(), 3u);
}

TEST_F(AppendDwlbTest, WithoutTheSwitchThereIsNoLinkAndAFailedFirstQueryCancels) {
  world.kjywr.answers = {{true, {{"5001", RefusedUnit("未登记")}}, ""}};
  AnswerResult(false);
  // Confirming still succeeds when no unit at all was found, as 1/0/1 shows.
  ASSERT_TRUE(RunEntry({"5001"}));
  EXPECT_EQ(results, (std::vector<std::string>{"1/0/1 | 1 5001 未登记"}));

  // No result answer is queued here: a failed first query ends the entry before any result dialog.
  world.kjywr.answers = {{false, {}, "获取未关联参保信息失败"}};
  EXPECT_FALSE(RunEntry({"5001"}));
  EXPECT_EQ(world.Shown().back(), "获取未关联参保信息失败");
  EXPECT_TRUE(found.empty());
}

TEST_F(AppendDwlbTest, ATransportThatGivesUpIsShownAsTheQuerysOrTheFetchsFailure) {
  world.syspzxx.xtcs["ENABLE_CBDJSSHQ"] = "Y";
  world.kjywr.answers = {{true, {{"5001", RefusedUnit("未登记")}}, ""}};
  // The fetch throws here instead of returning an error text, and the message must reach the user
  // all the same.
  world.kjywr.fetchRaises = "请求反馈超时!";
  AnswerResult(true);  // the fetch raises: shown, the result stays open until closed
  ASSERT_TRUE(RunEntry({"5001"}));
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"请求反馈超时!"}));
  EXPECT_EQ(world.kjywr.queries.size(), 1u);

  // A first query that throws ends like one that reports failure: the message is shown and the
  // call returns false.
  world.kjywr.queryRaises = "异步请求等待反馈数据时超时!";
  EXPECT_FALSE(RunEntry({"5001"}));
  EXPECT_EQ(world.Shown().back(), "异步请求等待反馈数据时超时!");
}

}  // namespace
}  // namespace ostrane
