// The payment-notice view: the date checks, each year brought up to date once per opening, the payment
// states refreshed and the condition of the query, the grid with one box per voucher, and the notices:
// one PDF per voucher number with its totals, a taken name made unique, the seal only in area 45, and a
// voucher number that cannot name a file refused before any file is made.

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/find_control.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/declaration/sbjftzd/sbjftzd_view.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// The amounts hang together so that totals can be checked: sjfe is yjfe less the fixed djfe of
// 100, so 1600 gives 1500. Both are texts while yjfe is a number, and zjtzlsh holds the word null
// as text, not a JSON null.
nlohmann::json NoticeLine(const std::string& voucher, const std::string& sjly, double yjfe) {
  return {{"yzpzxh", voucher}, {"sbjbjgDm", "440305000"}, {"dwbh", "DW001"}, {"zsxmDm", "10201"},
          {"zspmDm", "102010700"}, {"zszmDm", "102010701"}, {"fkssqq", "2026-11-01"}, {"fkssqz", "2026-11-30"},
          {"jfrs", 3}, {"zggzze", 10000.0}, {"jfjs", 10000.0}, {"fl", 0.16}, {"yjfe", yjfe}, {"jmfe", 0.0},
          {"ybtfe", yjfe}, {"sjly", sjly}, {"djfe", "100"}, {"sjfe", std::to_string(yjfe - 100)}, {"jhsx", "00"},
          {"hzmxxh", "1"}, {"sbrq", "2026-12-01"}, {"zgswjgDm", "14403050000"}, {"zjtzlsh", "null"}, {"sblsh", "SB1"}};
}

class SbjftzdViewTest : public ::testing::Test {
protected:
  // Works because clock is declared before scopedClock: members are built in the order of
  // declaration, whatever this list says.
  SbjftzdViewTest() : scopedClock(clock) {
    // Runs for each test on top of the registration made at program start, so registering the same
    // id again has to be harmless.
    RegisterViewClass(&TFrmSbjftzddy::StaticClass(), ViewId(kSbjftzdMenuCode));
    auto& library = world.services.library;
    library->Register(host::IHdsbMgr::IID, manager.Get());
    library->Register(host::ICompanyService::IID, companyService.Get());
    library->Register(common::ISealService::IID, seals.Get());
    world.company->SetZgswjg("14403050000");
    world.company->SetKjywrmc("深圳市南山区云帆科技有限公司");
    world.company->SetKjywrbm("91440300MA5FXK7Q2B");
    // The copy gives each test its own template, which one of them deletes. A missing source file
    // throws here and fails the test at once.
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/社保缴费通知单.fr3",
                               world.SubAppFolder() + "Templates/print/社保缴费通知单.fr3");
    companyService->Script().Load({{"GetDwbhStrings", {{"out", {{"list", {"DW001"}}}}}},
                                   {"GetZsxmList", {{"out", {{"list", {"10201"}}}}}}},
                                  "companyService", {});
    // Two lines share V1 and one has V2, the smallest set that shows both grouping and separation.
    // A test that needs other lines calls Lines again before it opens the view or searches.
    Lines(nlohmann::json::array({NoticeLine("V1", "01", 1600), NoticeLine("V1", "01", 800), NoticeLine("V2", "02", 320)}));
  }
  ~SbjftzdViewTest() override {
    // Freed in the destructor body, while the services, world and clock it uses are still alive;
    // they are destroyed after it. The pointer is null when Open was not reached.
    if (view != nullptr) view->Free();
  }

  void Lines(const nlohmann::json& lines) {
    // One pending voucher, V9, is scripted, so each completed search makes exactly one QueryJkzt
    // call, and the tests can count searches by it.
    manager->Load({{"SyncSbjl", {{"result", true}}},
                   {"GetJkztCxList", {{"out", {{"records", {{{"yzpzxh", "V9"}}}}}}}},
                   {"UpdateJkzt", {{"result", true}}},
                   {"QuerySbjlByCondition", {{"out", {{"records", lines}}}}}},
                  "hdsbMgr");
    world.Script({{"QueryJkzt", {{"out", {{"result", {{"jkzt", "1"}}}}}}}});
  }
  void Open() {
    const intptr_t handle = InternalViewCenter(nullptr, kSbjftzdMenuCode, "");
    view = dynamic_cast<TFrmSbjftzddy*>(vcl::FindControl(static_cast<win::HWND>(handle)));
    // A failed assertion returns from Open only, not from the test that called it.
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    // The timer handler switches the timer off and searches in the same call, so the opening
    // search belongs to Open, and every count in the tests includes it.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  }
  void Range(double from, double to) {
    view->dtSbrqq->SetDate(from);
    view->dtSbrqz->SetDate(to);
    // The click runs the search, so other criteria must be set before Range is called.
    world.driver.Click(*view->btnSearch);
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return journal->CallsOf("IHdsbMgr." + operation);
  }
  // Ticks every line (unless they are) and prints to the chosen name, closing the reader hint.
  void PrintAll(const std::string& chosen) {
    // Print is enabled only while something is ticked, so a second call keeps the ticks. Clicking
    // the header box again would take them away.
    if (!view->btnPrint->Enabled()) world.driver.ClickCell(*view, "grdTzd", 0, 0);
    files.Choose(chosen);
    // Set up before the click, because the form is shown while the click is still being handled.
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
    world.driver.Click(*view->btnPrint);
  }
  std::string Output(const std::string& name) const { return world.services.folder.Path() + "/" + name; }

  // The added 0.4 of a day makes it 09:36. The default range of one month lies within 2026, so
  // opening synchronises one year only.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  // Declared before the two scripted services because both are built with it and record their
  // calls in it.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  vcl::driver::TFileDialogAnswers files;
  TFrmSbjftzddy* view = nullptr;
};

TEST_F(SbjftzdViewTest, EachYearIsSynchronisedOncePerOpeningAndTheConditionCarriesTheCriteria) {
  Open();
  // The opening search has synchronised 2026, the only year in the default range.
  EXPECT_EQ(Calls("SyncSbjl").size(), 1u);
  Range(rtl::EncodeDate(2023, 12, 20), rtl::EncodeDate(2024, 1, 10));
  const auto syncs = Calls("SyncSbjl");
  // Index 0 is still 2026 from the opening; the new range adds 2023 at index 1 and 2024 at index
  // 2.
  ASSERT_EQ(syncs.size(), 3u);
  EXPECT_EQ(syncs[1].arguments[0], "2023-01-01");
  EXPECT_EQ(syncs[2].arguments[1], "2024-12-31");
  Range(rtl::EncodeDate(2023, 12, 20), rtl::EncodeDate(2024, 1, 10));
  // The same range again adds no call, since both years are already noted in the view.
  EXPECT_EQ(Calls("SyncSbjl").size(), 3u);
  // Three searches with one pending voucher each: payment states are refreshed every time, unlike
  // the years.
  EXPECT_EQ(world.Calls("QueryJkzt").size(), 3u);
  EXPECT_EQ(Calls("UpdateJkzt").back().arguments, nlohmann::json({"V9", {{"jkzt", "1"}}}));
  EXPECT_EQ(Calls("QuerySbjlByCondition").back().arguments[0],
            nlohmann::json({{"sbzt", "1"}, {"jkzt", "0"}, {"sbrqq", "2023-12-20"}, {"sbrqz", "2024-01-10"},
                            {"fkssqq", ""}, {"fkssqz", ""}, {"dwbh", ""}, {"sbjbjgDm", ""}, {"zsxmDm", ""},
                            {"zspmDm", ""}, {"zszmDm", ""}, {"yzpzxh", ""}}));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{});
}

TEST_F(SbjftzdViewTest, DateChecksRefuseBeforeAnyQuery) {
  Open();
  // Counted after Open, so the opening search does not look like one that slipped past the checks.
  const size_t before = Calls("QuerySbjlByCondition").size();
  struct RangeCase {
    double from, to;
    std::string fromMonth, toMonth, warning;
  };
  // Each case breaks exactly one rule. The second spans 366 days, one more than is allowed, and
  // the months stay blank where only the declaration dates are at fault.
  const RangeCase cases[] = {
      {rtl::EncodeDate(2026, 2, 1), rtl::EncodeDate(2026, 1, 1), "", "", "申报日期起不能大于申报日期止。"},
      {rtl::EncodeDate(2025, 1, 1), rtl::EncodeDate(2026, 1, 2), "", "", "申报日期跨度不能超过1年。"},
      {rtl::EncodeDate(2026, 1, 1), rtl::EncodeDate(2026, 2, 1), "2026-01", "", "请选择费款所属期止。"},
      {rtl::EncodeDate(2026, 1, 1), rtl::EncodeDate(2026, 2, 1), "", "2026-01", "请选择费款所属期起。"},
      {rtl::EncodeDate(2026, 1, 1), rtl::EncodeDate(2026, 2, 1), "2026-03", "2026-01", "费款所属期起不能大于费款所属期止。"}};
  for (const RangeCase& each : cases) {
    view->dtFkssqq->SetText(each.fromMonth);
    view->dtFkssqz->SetText(each.toMonth);
    Range(each.from, each.to);
    // Each round expects its own warning alone, so reading the messages also has to empty the
    // list.
    EXPECT_EQ(world.Messages(), std::vector<std::string>{each.warning});
  }
  EXPECT_EQ(Calls("QuerySbjlByCondition").size(), before);
  // The last case leaves months in the wrong order, which would refuse the next search as well.
  view->dtFkssqq->SetText("");
  view->dtFkssqz->SetText("");
  // Exactly 365 days, the longest range that passes.
  Range(rtl::EncodeDate(2025, 1, 1), rtl::EncodeDate(2026, 1, 1));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{});
  EXPECT_EQ(Calls("QuerySbjlByCondition").size(), before + 1);
}

TEST_F(SbjftzdViewTest, NothingFoundLeavesTheGridEmptyAndAMissingTemplateIsNamed) {
  // Must come before Open, because the opening search already reads the script.
  Lines(nlohmann::json::array());
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{});
  // The grid keeps a first data row even when empty; a height of 0 hides it.
  EXPECT_EQ(view->Grid()->RowHeights(1), 0);
  EXPECT_TRUE(view->Records().empty());
  std::filesystem::remove(world.SubAppFolder() + "Templates/print/社保缴费通知单.fr3");
  // Nothing can be ticked, so print is enabled by hand to reach the template check, which has to
  // come before any complaint about the selection.
  view->btnPrint->SetEnabled(true);
  world.driver.Click(*view->btnPrint);
  const auto shown = world.Messages();
  ASSERT_EQ(shown.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix; the
  // rest of the message is a path that depends on the test folder.
  EXPECT_EQ(shown[0].rfind("缺少文件：", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("社保缴费通知单.fr3"), std::string::npos);
}

TEST_F(SbjftzdViewTest, ACriteriaChangeRefillsOnlyTheListBelowAndKeptChoicesStayInTheCondition) {
  // Adds to the script of the fixture, whose unit and levy item lists are still used below.
  companyService->Script().Load({{"GetSbjbjgList", {{"out", {{"list", {"440305000"}}}}}},
                                 {"GetZspmList", {{"out", {{"list", {"102010700", "102010800"}}}}}},
                                 {"GetZszmList", {{"out", {{"list", {"102010701"}}}}}}},
                                "companyService", {});
  Open();
  EXPECT_FALSE(view->cbbSbjbjg->Enabled());
  world.driver.Pick(*view, "cbbDwsbbm", "DW001");
  EXPECT_TRUE(view->cbbSbjbjg->Enabled());
  // The prompt and the one scripted code.
  EXPECT_EQ(view->cbbSbjbjg->Items().Count(), 2);
  // The agency is blank because its box has just been refilled and stands on the prompt, while the
  // chosen unit is already passed on.
  EXPECT_EQ(companyService->Script().Journal()->CallsOf("ICompanyService.GetZsxmList").back().arguments,
            nlohmann::json({"10114403000046211548", "", "DW001"}));
  view->cbbZsxmdm->SetItemIndex(1);
  // The handler is called by hand after each index is set, as a pick by the user would do.
  view->cbbZsxmdm->OnChange(view->cbbZsxmdm);
  view->cbbZspmdm->SetItemIndex(1);
  view->cbbZspmdm->OnChange(view->cbbZspmdm);
  view->cbbZszmdm->SetItemIndex(1);
  // Another sub-item list leaves the sub-sub-items and their choice as they were.
  view->cbbZsxmdm->OnChange(view->cbbZsxmdm);
  EXPECT_EQ(view->cbbZszmdm->ItemIndex(), 1);
  world.driver.Click(*view->btnSearch);
  const nlohmann::json condition = Calls("QuerySbjlByCondition").back().arguments[0];
  EXPECT_EQ(condition["dwbh"], "DW001");
  EXPECT_EQ(condition["zsxmDm"], "10201");
  // Refilling put the sub-item box back on its prompt, so its code is blank, while the level below
  // it still sends the earlier choice.
  EXPECT_EQ(condition["zspmDm"], "");
  EXPECT_EQ(condition["zszmDm"], "102010701");
}

TEST_F(SbjftzdViewTest, LinesOfOneVoucherShareOneBoxAndEnableThePrint) {
  Open();
  grid::TAdvStringGrid& grid = *view->Grid();
  // One caption row and three lines.
  ASSERT_EQ(grid.RowCount(), 4);
  // The box of V1 spans its two lines, rows 1 and 2, so they can only be ticked together.
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 2);
  EXPECT_EQ(grid.Cells(13, 1), "16%");
  EXPECT_EQ(grid.Cells(17, 1), "100.00");
  // The V2 line carries the same djfe of 100 as the others but has sjly 02, and its cell is
  // expected to stay blank.
  EXPECT_EQ(grid.Cells(17, 3), "");
  EXPECT_EQ(grid.Cells(24, 1), "");
  EXPECT_EQ(grid.Cells(14, 1), "1,600.00");
  EXPECT_FALSE(view->btnPrint->Enabled());
  // Row 3 is the only line of V2, so its box covers a single row.
  world.driver.ClickCell(*view, "grdTzd", 0, 3);
  EXPECT_TRUE(view->btnPrint->Enabled());
  EXPECT_TRUE(view->btnExport->Enabled());
}

TEST_F(SbjftzdViewTest, TheExportWritesTheTickedLinesUnderTheCaptionsIntoACopyOfTheTemplate) {
  Open();
  world.driver.ClickCell(*view, "grdTzd", 0, 3);
  // No file name is prepared yet: the missing template must be reported before the user is asked
  // for one.
  world.driver.Click(*view->btnExport);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"导出失败：模板文件不存在。"});
  std::filesystem::create_directories(world.SubAppFolder() + "Templates/Export");
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                             world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx");
  // The chosen ending is replaced: lines.txt is saved as lines.xlsx.
  files.Choose(Output("lines.txt"));
  world.driver.Click(*view->btnExport);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"导出成功：" + Output("lines.xlsx")});
  const nlohmann::json rows = testing::ReadSheetWithOpenpyxl(Output("lines.xlsx"), Output("lines.json"));
  ASSERT_TRUE(rows.is_array());
  // The captions and the one ticked line; the two lines of V1 are left out.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "序号");
  EXPECT_EQ(rows[0][24], "社保流水号");
  // Numbering starts at 1 in the sheet, although V2 is the third line of the query.
  EXPECT_EQ(rows[1][0], "1");
  EXPECT_EQ(rows[1][1], "V2");
  // A blank cell is read back as null, not as an empty text.
  EXPECT_EQ(rows[1][16], nullptr);
}

TEST_F(SbjftzdViewTest, ThreeLinesOfTwoVouchersGiveTwoNoticesAndATakenNameGetsANumber) {
  Open();
  PrintAll(Output("通知单.pdf"));
  ASSERT_EQ(world.opened.size(), 2u) << ::testing::PrintToString(world.Messages());
  EXPECT_EQ(std::filesystem::path(world.opened[0]).filename(), "通知单_V1.pdf");
  EXPECT_EQ(std::filesystem::path(world.opened[1]).filename(), "通知单_V2.pdf");
  const std::string first = testing::PdfText(world.opened[0]);
  EXPECT_NE(first.find("深圳市南山区云帆科技有限公司"), std::string::npos) << first;
  // The amount in words is the total of V1, 1600 + 800 = 2400, so the lines are added up and not
  // printed as two notices.
  EXPECT_NE(first.find("贰仟肆佰元整"), std::string::npos) << first;
  EXPECT_NE(first.find("2,400.00"), std::string::npos) << first;
  // The sum of sjfe over both lines: 1500 + 700 = 2200.
  EXPECT_NE(first.find("2,200.00"), std::string::npos) << first;
  const std::string second = testing::PdfText(world.opened[1]);
  EXPECT_NE(second.find("——"), std::string::npos) << second;
  EXPECT_NE(second.find("叁佰贰拾元整"), std::string::npos) << second;
  // The area is not 45 here, so the seal service must not be called at all.
  EXPECT_TRUE(seals->calls.empty());

  // Emptied so that the next count covers the second print only.
  world.opened.clear();
  PrintAll(Output("通知单.pdf"));
  ASSERT_EQ(world.opened.size(), 2u);
  // The first files still exist, so the number goes after the voucher and nothing is overwritten.
  EXPECT_EQ(std::filesystem::path(world.opened[0]).filename(), "通知单_V1(1).pdf");
}

TEST_F(SbjftzdViewTest, InAreaFortyFiveEachNoticeIsSealedAtItsStampMark) {
  // Set before the view is opened, so that the whole run takes place in area 45.
  world.SetArea("45");
  seals->netSealId = "SEAL-45";
  Open();
  PrintAll(Output("通知单.pdf"));
  ASSERT_EQ(world.opened.size(), 2u);
  std::vector<std::string> sealed;
  for (const std::string& call : seals->calls) {
    // The service records other calls too; only the sealing ones are counted, one for each notice.
    if (call.rfind("synGxDzqz", 0) == 0) sealed.push_back(call);
  }
  ASSERT_EQ(sealed.size(), 2u);
  EXPECT_NE(sealed[0].find("SEAL-45|100x100"), std::string::npos) << sealed[0];
  EXPECT_NE(testing::PdfText(world.opened[0]).find("（盖章）"), std::string::npos);

  // With no seal id the print must fail and open nothing. The ticks from the first print are still
  // set, so the button can be clicked directly.
  seals->netSealId = "";
  world.opened.clear();
  files.Choose(Output("无章.pdf"));
  world.driver.Click(*view->btnPrint);
  EXPECT_TRUE(world.opened.empty());
  const auto shown = world.Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "打印失败：国家税务总局深圳市南山区税务局找不到对应的签章信息。");
}

TEST_F(SbjftzdViewTest, AVoucherNumberThatCannotNameAFileFailsBeforeAnyFileIsMade) {
  // One climbs to the parent folder, one holds a separator and one is a bare parent reference.
  for (const std::string& voucher : {std::string("../V1"), std::string("V/1"), std::string("..")}) {
    Lines(nlohmann::json::array({NoticeLine(voucher, "01", 1600)}));
    // The first round opens the view, which searches by itself; later rounds search again to load
    // the new voucher.
    if (view == nullptr) Open();
    else world.driver.Click(*view->btnSearch);
    world.driver.ClickCell(*view, "grdTzd", 0, 1);
    // This folder does not exist, so its presence afterwards would show that something was created
    // before the voucher was checked.
    files.Choose(Output("坏号/通知单.pdf"));
    world.driver.Click(*view->btnPrint);
    EXPECT_EQ(world.Messages().back(), "打印失败：应征凭证序号不能用作文件名。") << voucher;
  }
  EXPECT_FALSE(std::filesystem::exists(Output("坏号")));
  // The place where "../V1" would lead if it were joined to the chosen folder.
  EXPECT_FALSE(std::filesystem::exists(world.services.folder.Path() + "/V1.pdf"));
}

}  // namespace
}  // namespace velquor
