// The assessed declaration view over the scripted declaration manager: the first load and its calls,
// the rows with their names and states, choosing a group, the refresh outcomes, the month range with
// its current-month question, the merge limit, area "32" failing, all-or-none choice, remarks, sorting,
// the detail dialog and the widths kept at close.

#include <gtest/gtest.h>

#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/image_list.h"
#include "vcl/graphics/surface.h"
#include "velquor/declaration/bz_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

// These tests open the view over a scripted manager, act on it through clicks or direct calls, and
// compare three things: the grid's cells, the messages told, and the calls recorded in the
// journal. The script built here holds three rows in two merge groups, two of G1 and one of G2,
// and tests alter their own copy before handing it to Script. Script has to come before Open,
// which runs the first load. Tests that open several views free each one and clear the pointer
// before the next.
nlohmann::json EightItemsScript() {
  nlohmann::json items = nlohmann::json::array();
  items.push_back(DeclItemRow("DW001", "2024-05", "G1", 1000, 160));
  items.push_back(DeclItemRow("DW001", "2024-05", "G1", 2000.5, 320.08));
  // The odd row out: a group of its own, not current, and a head count of -1, which the grid shows
  // as unknown instead of a number.
  nlohmann::json grey = DeclItemRow("DW002", "2024-06", "G2", 3000, 480);
  grey["isCurrent"] = false;
  grey["jfrs"] = -1;
  items.push_back(grey);
  return {{"PrepareWorkData", {{"result", true}}},
          {"DownloadUndeclaredItems", {{"result", 3}}},
          {"HasZgmx", {{"result", false}}},
          {"items", items}};
}

// The test framework builds a new fixture for each test, so scripts, switches and journals never
// carry over; the world's destructor frees a view that is still open.
class HdsbViewTest : public ::testing::Test, public testing::DeclViewWorld {};

TEST_F(HdsbViewTest, FirstLoadDownloadsAndShowsTheItemsWithNamesStatesAndAGroupCheckBox) {
  Script(EightItemsScript());
  Open();
  ASSERT_EQ(manager_calls("PrepareWorkData").size(), 1u);
  ASSERT_EQ(manager_calls("DownloadUndeclaredItems").size(), 1u);
  // The last argument is the current-month flag, false on a first load; the month range test below
  // sees it turn true.
  EXPECT_EQ(manager_calls("DownloadUndeclaredItems")[0].arguments,
            rtl::ParseJson(R"([0,null,0,false,0,0,false])"));
  ASSERT_EQ(manager_calls("LoadUndeclaredItems").size(), 1u);
  // Eight empty filters. A month range fills the third and the eighth.
  EXPECT_EQ(manager_calls("LoadUndeclaredItems")[0].arguments, rtl::ParseJson(R"(["","","","","","","",""])"));
  EXPECT_TRUE(Messages().empty());

  ASSERT_EQ(DataRows(Grid()), 3);
  EXPECT_EQ(Grid().Cells(kColXh, 1), "1");
  EXPECT_EQ(Grid().Cells(kColDwbh, 1), "DW001");
  EXPECT_EQ(Grid().Cells(kColJfrs, 3), "未知");
  EXPECT_EQ(Grid().Cells(kColJfjs, 2), "2,000.50");
  EXPECT_EQ(Grid().Cells(kColFl, 1), "16%");
  EXPECT_EQ(Grid().Cells(kColZsxm, 1), "企业职工基本养老保险费");
  EXPECT_EQ(Grid().Cells(kColZspm, 1), "企业职工基本养老保险（单位缴纳）");
  EXPECT_EQ(Grid().Cells(kColSbjbjg, 1), "深圳市社会保险基金管理局南山分局");
  EXPECT_EQ(Grid().Cells(kColTslb, 1), "退役军人");
  EXPECT_EQ(Grid().Cells(kColJhsx, 1), "正常缴费");
  EXPECT_EQ(Grid().Cells(kColSjly, 1), "税务生成");
  // The group's two rows share one check box cell that spans both; the single row of G2 keeps a
  // span of 1.
  EXPECT_EQ(Grid().CellSpan(kColCheck, 1).Y, 2);
  EXPECT_EQ(Grid().CellSpan(kColCheck, 3).Y, 1);
  EXPECT_EQ(Grid().ColWidths(kColCheck), 40);
  EXPECT_FALSE(view->btnTjsb->Enabled());
  // The item not generated this month is grey; the others white.
  const vcl::Surface picture = vcl::RenderToSurface(Grid());
  // Samples four pixels in from the right and top edges, to read the cell's ground and not its
  // border or text.
  auto ground = [&](int col, int row) {
    const vcl::TRect rect = Grid().CellRect(col, row);
    return picture.Pixel(rect.Right - 4, rect.Top + 4);
  };
  EXPECT_EQ(ground(kColSsqz, 3), vcl::TColor(16119285));
  EXPECT_EQ(ground(kColSsqz, 2), vcl::clWhite);

  // The group's box ticks both items; the header waits for the grey row's box.
  ClickCell(kColCheck, 1);
  EXPECT_TRUE(view->Items()->GetItem(0)->GetSelected());
  EXPECT_TRUE(view->Items()->GetItem(1)->GetSelected());
  EXPECT_FALSE(view->Items()->GetItem(2)->GetSelected());
  // Starts true because false is expected, so the value must come from the grid.
  bool header = true;
  Grid().GetCheckBoxState(kColCheck, 0, header);
  EXPECT_FALSE(header);
  EXPECT_EQ(view->lblGx->Caption(), "2");
  // The sums cover the ticked rows only: 1000 + 2000.50 = 3,000.50, and 160 + 320.08 = 480.08.
  EXPECT_EQ(view->lblJfjshj->Caption(), "3,000.50");
  EXPECT_EQ(view->lblYjfehj->Caption(), "480.08");
  EXPECT_TRUE(view->btnTjsb->Enabled());
  // A grey row can still be ticked, and with it the header's box becomes ticked too.
  ClickCell(kColCheck, 3);
  Grid().GetCheckBoxState(kColCheck, 0, header);
  EXPECT_TRUE(header);
  EXPECT_EQ(view->lblGx->Caption(), "3");
}

TEST_F(HdsbViewTest, EachRefreshOutcomeIsToldAsItsKindSays) {
  const std::string none = "未查询到未申报信息，可能原因：\r\n1.未生成未申报信息；\r\n2.未申报信息已申报。";
  const std::string noSpecial =
      "未查询到未申报信息，可能原因：\r\n1.您未办理特殊缴费申请，无需进行申报；\r\n2.您已办理特殊缴费申报，"
      "未申报信息还未生成，请稍后再试！";
  // An error that opens with a bracketed code is shown as it is, without the usual prefix. A
  // result of -3 only warns and still shows the three rows, while the other outcomes leave the
  // grid empty. For 0 the text depends on sbtype.
  struct {
    nlohmann::json step;
    std::string params;
    std::vector<std::string> messages;
    int rows;
  } const refreshCases[] = {
      {{{"result", -1}, {"error", "网络错误"}}, "sbtype=0", {"获取未申报数据失败：网络错误"}, 0},
      {{{"result", -1}, {"error", "[10042]请求超时"}}, "sbtype=0", {"[10042]请求超时"}, 0},
      {{{"result", -2}}, "sbtype=0", {"单位信息查询失败，为保证业务正常进行，请尝试关闭菜单后重新打开。"}, 0},
      {{{"result", -3}},
       "sbtype=0",
       {"控制社保费申报配置信息获取失败，如需进行社保费申报，请核对非本月生成的征集信息是否已在其他系统完成申报缴费，"
        "避免重复缴费。"},
       3},
      {{{"result", 0}}, "sbtype=0", {none}, 0},
      {{{"result", 0}}, "sbtype=1", {noSpecial}, 0},
  };
  for (const auto& c : refreshCases) {
    nlohmann::json script = EightItemsScript();
    // Only the download's answer changes. The three items stay in the script, so a count of 0 rows
    // means the view did not show them, not that there were none.
    script["DownloadUndeclaredItems"] = c.step;
    Script(script);
    Open(c.params);
    EXPECT_EQ(Messages(), c.messages) << c.step.dump();
    EXPECT_EQ(DataRows(Grid()), c.rows) << c.step.dump();
    // Every outcome, failures included, must take the wait hint down and leave the view usable.
    EXPECT_FALSE(services.host.platform->WaitHint().visible);
    EXPECT_TRUE(view->Enabled());
    view->Free();
    view = nullptr;
  }
}

TEST_F(HdsbViewTest, SbtypeGivesTheDeclarationKindAndAnythingElseZero) {
  struct {
    const char* text;
    // The whole text must read as an int: "1a" has a tail and "99999999999" does not fit 32 bits,
    // so both give 0. A negative number is accepted as it stands.
    int sbms;
  } const sbtypeCases[] = {{"", 0}, {"x", 0}, {"1", 1}, {"2", 2}, {"99999999999", 0}, {"1a", 0}, {"-1", -1}};
  for (const auto& c : sbtypeCases) EXPECT_EQ(ParseSbms(c.text), c.sbms) << c.text;
  Script(EightItemsScript());
  // No sbtype is given, so the kind falls back to 0. The empty funccode that comes first does not
  // hide the value of FunCode.
  Open("funccode=;FunCode=F01");
  EXPECT_EQ(view->Sbms(), 0);
  EXPECT_EQ(view->FunctionCode(), "F01");
}

class HdsbMonthRangeTest : public HdsbViewTest {
protected:
  void SetUp() override {
    // Set before Open so that the view has the switch from its first load.
    syspzxx->xtcs["ENABLE_ZXDWDYSBJK"] = "Y";
    Script(EightItemsScript());
    Open();
    // Throws away what the opening told, so each test sees only the messages of its own searches.
    Messages();
  }
  void SetMonths(const std::string& start, const std::string& end) {
    view->dtSsqq->SetText(start);
    view->dtSsqz->SetText(end);
  }
  // Counts from today, so the range that ends in the current month does so whenever the test runs.
  std::string Month(int offset) { return rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(rtl::Now(), offset)); }
};

TEST_F(HdsbMonthRangeTest, BothEndsAreNeededInOrder) {
  SetMonths("2024-05", "");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"费款所属期起、止必须同时选择"});
  SetMonths("2024-06", "2024-05");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"费款所属期起不能大于费款所属期止。"});
  // The one load is that of the opening: both refused ranges stopped before reaching the manager.
  EXPECT_EQ(manager_calls("LoadUndeclaredItems").size(), 1u);
  SetMonths("2024-05", "2024-06");
  view->btnSearchClick(nullptr);
  ASSERT_EQ(manager_calls("LoadUndeclaredItems").size(), 2u);
  EXPECT_EQ(manager_calls("LoadUndeclaredItems")[1].arguments,
            rtl::ParseJson(R"(["","","2024-05","","","","","2024-06"])"));
}

TEST_F(HdsbMonthRangeTest, TheCurrentMonthQuestionRefreshesOnceWithItsFlag) {
  // From here a download finds nothing. The usual text for an empty result must then give way to
  // the one saying that the current month's items are being generated.
  manager->Load({{"DownloadUndeclaredItems", {{"result", 0}}}}, "hdsbMgr");
  SetMonths(Month(-2), Month(0));
  // The answer is queued first, because the question is asked inside the search call.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->btnSearchClick(nullptr);
  const auto downloads = manager_calls("DownloadUndeclaredItems");
  // One download from the opening and one from the answer Yes.
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[1].arguments[6], true);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "本月是否注销单位？若需要，可点击【确定】按钮产生月份属期应缴费信息，结清本月欠费。",
                            "当月属期应缴信息生成中，稍后可点击【刷新】，获取最新的应缴信息。"}));
  EXPECT_TRUE(view->CurrentMonthAsked());
  SetMonths(Month(-2), Month(0));
  // The same range again neither asks nor downloads: the question is put once per view.
  view->btnSearchClick(nullptr);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(manager_calls("DownloadUndeclaredItems").size(), 2u);
}

TEST_F(HdsbViewTest, MergedDisplayTakesFifteenRowsAGroupAndRefusesSixteen) {
  differ->values["/EnableHzl"] = "Y";
  // Group A comes in two rows with B between them, so its counts must be added across the gap: 10
  // + 5 = 15 is still allowed, 10 + 6 = 16 is not. B's 3 is not added to them.
  auto merged = [](int second) {
    return nlohmann::json{{"rowlist", {{{"MergeText", "A"}, {"hdmxCount", 10}},
                                       {{"MergeText", "B"}, {"hdmxCount", 3}},
                                       {{"MergeText", "A"}, {"hdmxCount", second}}}}};
  };
  struct {
    int second;
    bool mergedShown;
    std::vector<std::string> messages;
  } const mergeCases[] = {
      {5, true, {}},
      {6, false, {"同属期的单位社保费未申报信息超出15条，为避免影响社保费缴费，暂不支持按照险种行转列展示。"}},
  };
  for (const auto& c : mergeCases) {
    EXPECT_EQ(MergedGroupCount(merged(c.second)), 10 + c.second);
    nlohmann::json script = EightItemsScript();
    script["MergeByXzlx"] = {{"result", true}, {"out", {{"merged", merged(c.second)}}}};
    Script(script);
    Open();
    EXPECT_EQ(view->MergedDisplay(), c.mergedShown);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(view->lblChangeDisp->Caption(), c.mergedShown ? "按照标准样式展示" : "按险种行转列样式展示");
    // The merged display has two header rows above its three data rows, the standard one has a
    // single header row.
    EXPECT_EQ(Grid().RowCount(), c.mergedShown ? 2 + 3 : 1 + 3);
    view->Free();
    view = nullptr;
  }
}

TEST_F(HdsbViewTest, AreaThirtyTwoClosesTheViewWhenTheLevyPeriodsCannotBeRead) {
  services.host.platform->SetAreaCode("32");
  // The script holds no answer for the levy periods, so reading them fails with an empty error
  // text; that is why the message expected below ends at its colon.
  Script(EightItemsScript());
  Open();
  driver.WaitUntil([&] { return closed(); }, 1000);
  EXPECT_TRUE(closed());
  EXPECT_EQ(Messages(), std::vector<std::string>{"初始化征期控制信息失败："});
  // The failure comes before the download, so no items are requested for a view that is about to
  // close.
  EXPECT_TRUE(manager_calls("DownloadUndeclaredItems").empty());
  EXPECT_EQ(services.host.platform->WaitHint().shown, std::vector<std::string>{"正在初始化，请稍候"});
}

TEST_F(HdsbViewTest, WithoutSingleChoiceEveryItemIsChosenAndAnyChangeMovesAll) {
  // A missing switch has the effect checked here: all items are ticked at once and the check
  // column has no width.
  differ->values.erase("4403/sfyxdcsbyclxx");
  Script(EightItemsScript());
  Open();
  EXPECT_EQ(Grid().ColWidths(kColCheck), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(view->Items()->GetItem(i)->GetSelected());
  EXPECT_FALSE(view->pnlSbjbjg->Visible());
  // Called directly, since a column of width 0 has no cell to click. Unticking row 3 must untick
  // rows 1 and 2 as well.
  view->DoCheckBoxChange(3, false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(view->Items()->GetItem(i)->GetSelected());
  EXPECT_FALSE(view->btnTjsb->Enabled());
}

TEST_F(HdsbViewTest, RemarksAreEditedForSpecialPaymentsOnlyAndLongOnesShownCut) {
  nlohmann::json script = EightItemsScript();
  // 600 one-byte letters and 300 characters of three bytes in UTF-8: 900 characters, 1500 bytes.
  std::string longRemark(600, 'a');
  for (int i = 0; i < 300; ++i) longRemark += "长";
  script["items"][0]["bz"] = longRemark;
  script["items"][0]["sjly"] = "02";
  Script(script);
  Open("sbtype=1");
  const std::string shown = Grid().Cells(kColBz, 1);
  // The cut falls after 800 characters, not bytes: 600 letters and 200 of the three-byte
  // characters make 1200 bytes, followed by the dots. Counting bytes could split a character.
  EXPECT_EQ(shown, longRemark.substr(0, 600 + 200 * 3) + "...");

  int dialogs = 0;
  // Registered before the click, because the click does not return until the dialog is closed.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    ++dialogs;
    auto& dialog = dynamic_cast<TFrmBz&>(form);
    EXPECT_TRUE(dialog.Editable());
    // A second click while the dialog is open must not open another one; the counter below stays
    // at 1.
    view->GridClickCell(1, kColBz);  // a click while this one is handled
    dialog.mmoBz->SetText("已改");
    dialog.btnOkClick(nullptr);
  });
  view->GridClickCell(1, kColBz);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Grid().Cells(kColBz, 1), "已改");
  std::string remark;
  // The new remark has to reach the item itself, not only the cell.
  view->Items()->GetItem(0)->GetBz(remark);
  EXPECT_EQ(remark, "已改");
}

TEST_F(HdsbViewTest, TheHeaderOfThePeriodSortsTheOtherWayRound) {
  Script(EightItemsScript());
  Open();
  view->GridClickCell(0, kColSsqq);
  const auto sorts = manager_calls("SortBySsq");
  // At least two sorts: one from the first load, in ascending order, and one from the header
  // click. The first and last calls are compared, so extra sorts in between do not matter.
  ASSERT_GE(sorts.size(), 2u);
  EXPECT_EQ(sorts.front().arguments[1], true);
  EXPECT_EQ(sorts.back().arguments[1], false);
  // In descending order 2024-06 comes first, which is the row of DW002.
  EXPECT_EQ(Grid().Cells(kColDwbh, 1), "DW002");
}

// The header of the period start carries the sign that it sorts, through every refill; no other header
// does.
TEST_F(HdsbViewTest, TheHeaderOfThePeriodShowsItsSortSign) {
  constexpr vcl::TColor kPictureBlue = 16024898;
  Script(EightItemsScript());
  Open();
  ASSERT_EQ(view->ilPen->Count(), 2);
  // Checks the sign on the freshly loaded grid and again after a click has reversed and refilled
  // it.
  for (int click = 0; click < 2; ++click) {
    EXPECT_EQ(Grid().ImageIdx(kColSsqq, 0), PenPicture(kSortablePenPicture)) << "after " << click << " clicks";
    EXPECT_TRUE(CellShowsColour(kColSsqq, 0, kPictureBlue)) << "after " << click << " clicks";
    EXPECT_FALSE(CellShowsColour(kColSsqz, 0, kPictureBlue));
    EXPECT_EQ(Grid().ImageIdx(kColSsqz, 0), -1);
    view->GridClickCell(0, kColSsqq);
  }
}

// The remark carries the pen in the declaration mode; a stored declaration's remark does not.
TEST_F(HdsbViewTest, TheRemarkCarriesThePenInTheDeclarationModeOnly) {
  constexpr vcl::TColor kPictureBlue = 16024898;
  nlohmann::json script = EightItemsScript();
  // Gives every row the source code used for special payments here, so that all three remarks can
  // carry the pen.
  for (nlohmann::json& item : script["items"]) item["sjly"] = "02";
  nlohmann::json recordItem = DeclItemRow("DW001", "2024-05", "G1", 1000, 160);
  recordItem["sjly"] = "02";
  recordItem["bz"] = "备";
  // A stored declaration beside the undeclared items; the detail dialog finds it by its id.
  script["records"] = {{{"id", "9001"}, {"sbms", 1}, {"items", {recordItem}}}};
  Script(script);
  Open("sbtype=1");
  ASSERT_GT(Grid().ColWidths(kColBz), 0);
  Grid().ScrollInView(kColBz, 1);  // the last column lies beyond the view's width
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(Grid().ImageIdx(kColBz, row), PenPicture(kEditablePenPicture)) << "row " << row;
    EXPECT_TRUE(CellShowsColour(kColBz, row, kPictureBlue)) << "row " << row;
  }

  bool seen = false;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmHdsbMx&>(form);
    seen = true;
    EXPECT_GT(dialog.View()->Grid()->ColWidths(kColBz), 0);
    EXPECT_EQ(dialog.View()->Grid()->Cells(kColBz, 1), "备");
    // Same kind of item and same column as above, but shown from a record, so it has no pen.
    EXPECT_EQ(dialog.View()->Grid()->ImageIdx(kColBz, 1), -1);
    dialog.btn_CloseClick(nullptr);
  });
  ShowHdsbMx(9001, 1, 0, "");
  // Without this the test would pass even if the dialog never opened and the checks in the handler
  // never ran.
  EXPECT_TRUE(seen);
}

// The grid keeps each item's texts between fills: a refill in another order moves them with their items,
// and a new query shows what changed in the items since.
TEST_F(HdsbViewTest, RefillsMoveTheTextsWithTheirItemsAndAQueryShowsTheirChanges) {
  Script(EightItemsScript());
  Open();
  ASSERT_EQ(DataRows(Grid()), 3);
  // Changes the item behind the grid's back, so the cell can only show it after a query has read
  // the item anew.
  view->Items()->GetItem(0)->SetBz("改后");
  // The three wages differ (1000, 2000.50 and 3000), so this text identifies the item's row
  // wherever sorting puts it.
  const std::string wages = Grid().Cells(kColZggzze, 1);
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Grid().Cells(kColZggzze, 1), wages);
  EXPECT_EQ(Grid().Cells(kColBz, 1), "改后");

  // Reversed, the item leaves the first row; every row shows its own item's wages and remark.
  view->GridClickCell(0, kColSsqq);
  EXPECT_NE(Grid().Cells(kColZggzze, 1), wages);
  for (int row = 1; row <= 3; ++row) {
    const bool edited = Grid().Cells(kColZggzze, row) == wages;
    // Holds both ways: the item's row shows the remark, and no other row does. A text left behind
    // at its old position would fail one of the two.
    EXPECT_EQ(Grid().Cells(kColBz, row) == "改后", edited) << "row " << row;
    // The running number belongs to the position, so it does not move with the item.
    EXPECT_EQ(Grid().Cells(kColXh, row), std::to_string(row));
  }
}

TEST_F(HdsbViewTest, ClosingReleasesTheWorkDataAndKeepsTheWidths) {
  Script(EightItemsScript());
  Open();
  Grid().SetColWidths(kColDwbh, 133);
  // Freeing the view is what stores the widths and releases the work data, so it must come before
  // the checks.
  view->Free();
  view = nullptr;
  EXPECT_EQ(manager_calls("ReleaseWorkData").size(), 1u);
  std::string width;
  common::GetIBaseFuncs()->ReadSetting(services.SettingsFile("M7"), kHdsbWidthSection, "col_2", "", width);
  // Read back from the settings file itself, through the same section name the view uses.
  EXPECT_EQ(width, "133");
}

TEST_F(HdsbViewTest, TheDetailDialogShowsARecordWithoutHeaderButtonsForPrintFlagZero) {
  nlohmann::json script = EightItemsScript();
  nlohmann::json recordItem = DeclItemRow("DW001", "2024-05", "G1", 1000, 160);
  recordItem["sjly"] = "03";
  script["records"] = {{{"id", "9001"}, {"sbms", 0}, {"sbsj", "2024-05-20"}, {"bz", "备"}, {"items", {recordItem}}}};
  Script(script);
  bool seen = false;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmHdsbMx&>(form);
    TfrmHdsbbbtx* detail = dialog.View();
    seen = true;
    // The print flag passed below is 0, and the embedded view then hides its head and submit
    // panels.
    EXPECT_FALSE(detail->pnlHead->Visible());
    EXPECT_FALSE(detail->pnlTj->Visible());
    EXPECT_EQ(DataRows(*detail->Grid()), 1);
    EXPECT_EQ(detail->Grid()->ColWidths(kColCheck), 0);
    EXPECT_EQ(detail->Grid()->ColWidths(kColJmfe), 120);
    EXPECT_EQ(detail->RecordFacts().sbsj, "2024-05-20");
    dialog.btn_CloseClick(nullptr);
  });
  ShowHdsbMx(9001, 0, 0, "");
  EXPECT_TRUE(seen);
  ASSERT_EQ(manager_calls("QueryRecords").size(), 1u);
  // The id goes in as a number and reaches the manager as text.
  EXPECT_EQ(manager_calls("QueryRecords")[0].arguments[0], nlohmann::json({{"id", "9001"}}));
  EXPECT_TRUE(manager_calls("DownloadUndeclaredItems").empty());
  // The test opens no view of its own, so the single release comes from the view inside the
  // dialog.
  EXPECT_EQ(manager_calls("ReleaseWorkData").size(), 1u);
}

}  // namespace
}  // namespace velquor
