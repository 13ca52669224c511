// The annual wage view by person: the annual window checked first, the grid without months, a typed
// wage checked by the service at once, "全量提交申报", and (with the adjustment view by person) a person
// picked in the search boxes and staged by "查询", and each kind's import template.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"

#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_nd_ary_view.h"
#include "velquor/wage/njfgztz/njfgztz_nd_ary_view.h"
#include "velquor/wage/tests/annual_wage_view_world.h"
#include "velquor/wage/tests/crowded_header.h"
#include "velquor/wage/tests/wage_search_suggestions.h"

namespace velquor {
namespace {

using testing::AnnualWageViewTest;
using testing::SuggestionsOf;

// The journal records calls by service and method, and this is the service part used for counting
// them.
constexpr char kService[] = "Injfgz_nd_aryIntf";
constexpr char kOutsideWindow[] =
    "【国家税务总局深圳市南山区税务局】当前时间不允许进行年度缴费工资申报，允许申报时间【2026-01-01】至【2026-12-31】。";

// The first opening falls inside the window and loads the rows. After NextDay the same view must
// refuse to work, and "nohint=1" must not get round that check.
TEST_F(AnnualWageViewTest, TheWindowsLastDayOpensTheViewAndTheNextDayClosesIt) {
  auto* annual = Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  ASSERT_NE(annual, nullptr);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_EQ(Grid().ColCount(), 7);
  EXPECT_EQ(Grid().Cells(5, 0), "上年工资（元）");
  EXPECT_EQ(Grid().Cells(5, 1), "5,000.00");
  // A missing amount is drawn as "--" in the read-only column 5 but as an empty cell in column 6,
  // where the new wage is typed.
  EXPECT_EQ(Grid().Cells(5, 3), "--");
  EXPECT_EQ(Grid().Cells(6, 1), "6,000.00");
  EXPECT_EQ(Grid().Cells(6, 2), "");
  EXPECT_TRUE(annual->btnSubmitAll->Visible());
  EXPECT_EQ(Calls(kService, "PrepareDeclaration"), 1u);
  view->Free();
  // The form has been freed, so the shared pointer is cleared before anything can use it again.
  view = nullptr;

  // The next day, with or without the start checks, the view tells the window and closes unqueried.
  for (const char* params : {"", "nohint=1"}) {
    // The day moves on only in the first pass; the second opens on that same day with other
    // parameters.
    if (params[0] == '\0') NextDay();
    Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode, params);
    EXPECT_EQ(LastBox(), kOutsideWindow) << params;
    EXPECT_EQ(Calls(kService, "CountStagedRows"), 1u) << params;  // the first day's query only
    // Calls are counted over the whole test, so an unchanged 1 means that the refused openings
    // prepared nothing.
    EXPECT_EQ(Calls(kService, "PrepareDeclaration"), 1u) << params;
    EXPECT_FALSE(view->Visible()) << params;
    view->Free();
    view = nullptr;
  }
}

TEST_F(AnnualWageViewTest, AnAuthorityWithoutAWindowOpensOnAnyDay) {
  // Set before the view opens, because the window is looked up by the unit's authority at the
  // start. On this day the usual authority would have closed the view.
  company->SetZgswjg("14403040000");
  NextDay();
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_TRUE(services.TakeMessages().empty());
}

// A window 1024 pixels wide still shows the whole header, the type switch included.
TEST_F(AnnualWageViewTest, TheHeaderFitsTheUsualWidthAndA1024PixelWindow) {
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  // Checked first, since a hidden type switch would leave room in the header and make the width
  // test meaningless.
  EXPECT_TRUE(view->pnlSbly->Visible());
  EXPECT_EQ(testing::CrowdedHeaderAt(*view, *view->pnlTop, {1400, 1024}), std::vector<std::string>{});
  // The picture is written for looking at and is not compared with anything.
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_nd_ary_1024.png");
}

// The cases run in order on one cell and build on each other: 12,345.6 is accepted, so the refused
// 50000 and 0 both return to 12,345.60. Text that is no valid amount does not return to it but
// clears the wage to -1, without asking the service about the limits.
TEST_F(AnnualWageViewTest, ATypedWageIsCheckedAtOnceAndARefusedOneIsPutBack) {
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  struct Case {
    const char* typed;
    const char* shown;
    double stored;
    bool asked;  // ValidateRowWage
    const char* message;
  } cases[] = {
      {"12,345.6", "12,345.60", 12345.6, true, ""},
      {"50000", "12,345.60", 12345.6, true, "新缴费工资超出缴费工资上下限范围"},
      {"0", "12,345.60", 12345.6, true, "新缴费工资超出缴费工资上下限范围"},
      {"abc", "", -1, false, ""},
      {"-5", "", -1, false, ""},
      {"99999999999999999", "", -1, false, ""},  // beyond the currency range
  };
  for (const Case& c : cases) {
    // Taken before the edit, so the differences below count the calls of this case alone.
    const size_t asked = Calls(kService, "ValidateRowWage");
    const size_t updates = Calls(kService, "UpdateStagedRow");
    // Drops messages left over from before, so that only this edit's are compared.
    services.TakeMessages();
    driver.EditCell(*view, "gridWage", 6, 2, c.typed);
    EXPECT_EQ(Grid().Cells(6, 2), c.shown) << c.typed;
    // Staged rows count from 0 and grid row 0 is the header, so grid row 2 is staged row 1.
    EXPECT_EQ(Store().Staged("nd_ary")[1].newWage, c.stored) << c.typed;
    EXPECT_EQ(Calls(kService, "ValidateRowWage") - asked, c.asked ? 1u : 0u) << c.typed;
    EXPECT_EQ(Calls(kService, "UpdateStagedRow") - updates, 1u) << c.typed;  // stored in every case
    // Taking the messages also empties the list, so they are read once and kept for both branches.
    const std::vector<std::string> messages = services.TakeMessages();
    if (c.message[0] == '\0') {
      EXPECT_TRUE(messages.empty()) << c.typed;
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.typed;
    }
  }
}

TEST_F(AnnualWageViewTest, SubmitAllTakesEveryStagedRowTickedOrNot) {
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  auto* annual = dynamic_cast<TfrmNjfgz_nd_ary*>(view);
  EXPECT_TRUE(annual->btnSubmitAll->Enabled());
  // Nothing is ticked, which keeps the ordinary submission disabled while the full one is
  // available.
  EXPECT_FALSE(annual->btnSubmit->Enabled());
  // Row 2 starts without a new wage, which the check before submission would refuse.
  driver.EditCell(*view, "gridWage", 6, 2, "7000");
  driver.EditCell(*view, "gridWage", 6, 3, "8000");
  // Queued before the click, because the question is asked while the click is being handled.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*annual->btnSubmitAll);
  const auto submitted = services.host.components.journal->CallsOf("Injfgz_nd_aryIntf.SubmitDeclaration");
  ASSERT_EQ(submitted.size(), 1u);
  // One argument, a list of all three persons, although none was ticked.
  EXPECT_EQ(submitted[0].arguments, rtl::ParseJson(R"([["P1", "P2", "P3"]])"));
  EXPECT_TRUE(Store().Staged("nd_ary").empty());
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-02-00");
  // Pending messages are handled first, so that a close still waiting in the queue has taken
  // effect.
  vcl::Application->ProcessMessages();
  EXPECT_FALSE(view->Visible());  // closed itself
  // The closed view is not yet freed, so its button can still be read here.
  EXPECT_TRUE(annual->btnSubmitAll->Enabled());  // given back after the submission
  view->Free();
  view = nullptr;

  // The first submission emptied the staged rows, so the second attempt ends with a message and
  // the call count stays at 1.
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  driver.Click(*dynamic_cast<TfrmNjfgz_nd_ary*>(view)->btnSubmitAll);
  EXPECT_EQ(LastBox(), "没有可以申报的数据");
  EXPECT_EQ(Calls(kService, "SubmitDeclaration"), 1u);
}

TEST_F(AnnualWageViewTest, RowsOutsideTheLimitsAreListedAndNothingIsSubmitted) {
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  std::string refused;
  // Filled while the error dialog is open, because its grid cannot be read after it has closed.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& errors = dynamic_cast<TfrmNjfgz_cwjl&>(form);
    // Cells take the column first: column 1 holds the name and column 0 the reason, both from the
    // first row below the header.
    refused = errors.Grid().Cells(1, 1) + "：" + errors.Grid().Cells(0, 1);
    driver.Click(*errors.btnOk);
  });
  driver.Click(*dynamic_cast<TfrmNjfgz_nd_ary*>(view)->btnSubmitAll);
  EXPECT_EQ(refused, "李四：新缴费工资不能为空");
  EXPECT_EQ(Calls(kService, "SubmitDeclaration"), 0u);
  // A refused submission leaves the staged rows in place, the valid ones included, so the user can
  // correct and repeat.
  EXPECT_EQ(Store().Staged("nd_ary").size(), 3u);
}

TEST_F(AnnualWageViewTest, TheTypeSwitchIsRefusedOrPreparesAndOpensTheAnnualTypeView) {
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  view->rbAxzMouseDown(nullptr);  // the scenario's unit declares by person only
  EXPECT_EQ(LastBox(), "该单位不支持按险种申报");
  // The selection goes back to the view that stays open.
  EXPECT_TRUE(view->rbAry->Checked());
  EXPECT_TRUE(Opened().empty());

  // Changed while the view is open: the next click succeeds, so the unit's support is asked for at
  // each click and not remembered from the start.
  Store().Load(rtl::ParseJson(R"({"declaresByType": true})"), "wageServices");
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->rbAxzMouseDown(nullptr);
  EXPECT_EQ(LastBox(), "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？");
  // The switch prepares the by-type service itself, before the other view takes over.
  EXPECT_EQ(Calls("Injfgz_nd_axzIntf", "PrepareDeclaration"), 1u);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-04");
}

TEST_F(AnnualWageViewTest, AUnitDeclaringOnlyByTypeIsSwitchedAtTheStart) {
  Store().Load(rtl::ParseJson(R"({"declaresByPerson": false, "declaresByType": true})"), "wageServices");
  Open<TfrmNjfgz_nd_ary>(kNjfgzNdAryMenuCode);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].first, "M7300-01-03-01-04");
  // The switch happens before any rows are queried for the by-person view.
  EXPECT_EQ(Calls("Injfgz_nd_aryIntf", "QueryStagedRows"), 0u);
}

TEST_F(AnnualWageViewTest, BothPersonViewsStageAPersonPickedInTheSearchBoxes) {
  struct Case {
    const char* menuCode;
    const char* kind;
    const char* service;
    size_t stagedBefore;  // the adjustment empties its rows at the first load
  };
  const Case cases[] = {{kNjfgzNdAryMenuCode, "nd_ary", kService, 3},
                        {kNjfgztzNdAryMenuCode, "tz_nd_ary", "Injfgztz_nd_aryIntf", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Loaded anew for each case, so the person staged by the first does not carry over to the
    // second.
    Store().Load(rtl::ParseJson(testing::kAnnualWageScenario), "wageServices");
    // The count also selects the view class, as only the annual view keeps its three staged rows
    // on opening.
    if (c.stagedBefore > 0) {
      Open<TfrmNjfgz_nd_ary>(c.menuCode, "nohint=1");
    } else {
      Open<TfrmNjfgztz_nd_ary>(c.menuCode, "nohint=1");
    }
    ASSERT_EQ(Store().Staged(c.kind).size(), c.stagedBefore);
    // The typed digits are the end of the number, so the search does not match from the start
    // only.
    EXPECT_EQ(SuggestionsOf(*view->edtZjhm, "044567"), std::vector<std::string>{"110101199404044567"});
    driver.Pick(*view, "edtXm", "赵六");
    // Picking by name also fills in the document number and, below, the document type, which is
    // read as a code through the list's related items.
    EXPECT_EQ(view->edtZjhm->Text(), "110101199404044567");
    EXPECT_EQ(view->cbbZjlx->RelateItems()[view->cbbZjlx->ItemIndex()], "201");
    driver.Click(*view->btnSearchAdd);
    EXPECT_EQ(Calls(c.service, "PreparePerson"), 1u);
    // Three rows become four in the annual view, and none becomes one in the adjustment view.
    ASSERT_EQ(Store().Staged(c.kind).size(), c.stagedBefore + 1);
    EXPECT_EQ(Store().Staged(c.kind).back().personId, "P4");
    // One record even where four are staged: after the pick the page is limited to that person.
    EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
    EXPECT_EQ(Grid().Cells(1, 1), "赵六");
    view->Free();
    view = nullptr;
  }
}

// The note of the template's second sheet, read by openpyxl.
std::string TemplateNote(const std::string& workbook, const std::string& dumpFile) {
  const std::string command = "/usr/bin/python3 -c \"import sys,openpyxl; open(sys.argv[2],'w').write("
                              "openpyxl.load_workbook(sys.argv[1])['填写说明']['A1'].value)\" '" +
                              workbook + "' '" + dumpFile + "'";
  // A failed run gives an empty note, in which the caller's search finds nothing, so the test
  // fails there.
  if (std::system(command.c_str()) != 0) return "";
  std::ifstream in(dumpFile);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(AnnualWageViewTest, EachPersonKindDownloadsItsOwnTemplateFilledWithTheInsuredPersons) {
  const std::string imports = services.folder.Path() + "/M7/Templates/Import/";
  // The templates are placed in the folder the download reads from, before any view asks for them.
  std::filesystem::create_directories(imports);
  for (const char* name : {"年度缴费工资导入模板.xlsx", "缴费工资调整导入模板.xlsx"}) {
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/Templates/Import/") + name, imports + name);
  }
  struct Case {
    const char* menuCode;
    const char* note;
  };
  const Case cases[] = {
      {kNjfgzNdAryMenuCode, "年度缴费工资适用整个年度"},
      {kNjfgztzNdAryMenuCode, "调整后的缴费工资适用整个年度"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuCode);
    // Building a std::string makes this compare the text; two char pointers would compare
    // addresses.
    if (c.menuCode == std::string(kNjfgzNdAryMenuCode)) {
      Open<TfrmNjfgz_nd_ary>(c.menuCode, "nohint=1");
    } else {
      Open<TfrmNjfgztz_nd_ary>(c.menuCode, "nohint=1");
    }
    const std::string file = services.folder.Path() + "/" + c.menuCode + ".xlsx";
    // Answers the file dialog as if the user had chosen this path; it must be in place before the
    // menu entry opens the dialog.
    vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(file);
      return true;
    });
    view->ppAdd().OnPopSelect(nullptr, view->ppAdd().PopForm().Entries()[2].get());  // "导入模板下载"
    // Removed at once, so that no later file dialog is answered with this path.
    vcl::SetFileDialogHook(nullptr);
    EXPECT_EQ(LastBox(), "下载成功");
    const nlohmann::json rows = testing::ReadSheetWithOpenpyxl(file, file + ".json");
    ASSERT_EQ(rows.size(), 5u);  // the header and the four insured persons
    EXPECT_EQ(rows[0][4], "新缴费工资（元）");
    EXPECT_EQ(rows[4][0], "赵六");
    // Neither phrase is contained in the other, so a mixed-up template would be noticed.
    EXPECT_NE(TemplateNote(file, file + ".note").find(c.note), std::string::npos);
    // Only the owner may read and write the file; any permission for group or others makes the
    // comparison fail.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    view->Free();
    view = nullptr;
  }
}

}  // namespace
}  // namespace velquor
