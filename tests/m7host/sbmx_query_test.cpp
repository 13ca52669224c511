// The declaration-detail view end to end: the base services loaded by the host's loader, the view and its
// download dialog compiled into this program as the business plug-in has them, the declaration store and
// manager scripted from the demo scenario (300 details of 40 persons, two declarations without their
// details), the gateway simulator in this process and the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/header_caption.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "expect_not_logged.h"
#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "in_process_host.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"
#include "velquor/core/view_look.h"
#include "vcl/kernel/timer.h"
#include "controls/nuv_unicode_edit.h"
#include "vcl/testing/test_driver.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/query/sbmx/download_sbmx_dialog.h"
#include "velquor/query/sbmx/sbmx_cell_texts.h"
#include "velquor/query/sbmx/sbmx_view.h"
#include "velquor/query/dwcbxx/dwcbxx_view.h"
#include "velquor/core/row_names.h"
#include "common/intf/syspzxx_intf.h"
#include "host/home_page_stand_in.h"
#include "office/workbook.h"
#include "rtl/base64.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/kernel/application_events.h"
#include "vcl/controls/open_dialog.h"
#include "host/progress_view.h"
#include "win/messages.h"
#include "win/message_queue.h"
#include "win/path.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/xls_probe.h"
#include <regex>

namespace {

using nlohmann::json;

// One file feeds the host, the gateway simulator and the scripted store and manager, so the counts
// and texts expected below depend on its data.
constexpr char kSbmxDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";

// The host is started once for the suite, while a test makes its own view through Open. Scripts
// for the components and answers for modal forms must be in place before Open, because the
// start-up check and the first search run inside it. The tests then read the view, the texts shown
// and the journal of component calls.
class SbmxQueryTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kSbmxDemo, .gatewayScenario = kSbmxDemo, .plugins = {"libcarravel.so"}});
    // The same number comes back as the first argument of GetZsxmList in the unit number test.
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, and the plug-in statuses tell
    // what did not load.
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    Components().LoadScenario(rtl::ParseJson(m7test::ReadText(kSbmxDemo)));
    // What an earlier test scripted goes: the store answers from the demo's data again.
    for (const char* operation :
         {"CountSbmx", "QuerySbmx", "OpenSbmxCursor", "QuerySbmxHzl", "QueryUndownloadedSbjl"}) {
      Components().hdsbDAO->Script().SetSteps(operation, {});
    }
    // The same clearing for the other two components that tests script; an answer left behind
    // would change the next test's view.
    Components().dwcbxx->Script().SetSteps("QueryDwcbxx", {});
    Components().companyService->Script().SetSteps("EmployeeListOff", {});
    // Both journals start empty, so tests can compare whole lists and absolute counts, such as
    // exactly one CountSbmx after Open.
    Components().journal->Clear();
    host_->Application().Services().ui->ClearJournal();
  }
  // Also runs after a fatal failure, so the view does not outlive its test. A test that frees the
  // view itself must set view_ to null, or it would be freed twice.
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }
  static host::ScriptedComponents& Components() { return host_->Application().Services().components; }
  // No declaration lacks its details: the start-up check goes straight on to the search.
  static void NothingToDownload() {
    Components().hdsbDAO->Script().Load({{"QueryUndownloadedSbjl", {{"out", {{"list", json::array()}}}}}},
                                        "hdsbDAO", {});
  }
  // The view as the host makes it, after its first search.
  void Open() {
    view_ = vcl::Create<velquor::TfrmSbmxcx>(nullptr, "");
    view_->SetBounds(0, 0, 1400, 720);
    view_->Show();
    // The timer starts the first search and is disabled once that is through. A modal form opened
    // by the start-up check is answered during this call.
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->tmrSearch->Enabled(); }, 5000));
  }
  // The demo's month and declaration days, and a search.
  void SearchDemoPeriod() {
    // All four dates are set, so the result does not depend on the period the view chose for
    // itself. The other conditions stay as typed.
    view_->dtSbyf->SetDate(rtl::EncodeDate(2026, 12, 1));
    view_->dtSbyfEnd->SetDate(rtl::EncodeDate(2026, 12, 1));
    view_->dtSbrqq->SetDate(rtl::EncodeDate(2026, 12, 1));
    view_->dtSbrqz->SetDate(rtl::EncodeDate(2026, 12, 31));
    driver_.Click(*view_, "btnSearch");
  }
  // The condition is the first argument of the latest count call. Without a search the result is
  // null, and comparing one of its members with an expected value fails instead of throwing.
  json LastCondition() {
    const auto counts = Components().journal->CallsOf("IHdsbDAO.CountSbmx");
    return counts.empty() ? json() : counts.back().arguments[0];
  }
  // Keeps the order of the calls and their repetitions, so a test can check a whole sequence.
  std::vector<std::string> Operations(const std::string& component) {
    std::vector<std::string> operations;
    for (const host::RecordedCall& call : Components().journal->Calls()) {
      if (call.component == component) operations.push_back(call.operation);
    }
    return operations;
  }

  vcl::driver::TestDriver driver_;
  velquor::TfrmSbmxcx* view_ = nullptr;
};

TEST_F(SbmxQueryTest, TheStartUpCheckDownloadsTheTickedDeclarationsByPollingThenSearches) {
  // Starts at -1, which is no possible row count, so a dialog that did not open fails the checks.
  int rowsShown = -1;
  int rowsAfter = -1;
  bool downloadEnabledAfterTick = false;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDownloadSbmx&>(form);
    // The header counts as a row and is taken off.
    rowsShown = dialog.Grid()->RowCount() - 1;
    // ClickCell takes the column before the row. Row 0 is the header, whose tick box marks the
    // whole list, hence the two starts expected below.
    driver_.ClickCell(dialog, "grdSbjl", 0, 0);
    downloadEnabledAfterTick = dialog.btnDownload->Enabled();
    driver_.Click(dialog, "btnDownload");
    rowsAfter = dialog.Grid()->RowCount() - 1;
    driver_.Click(dialog, "btnCancel");
  });
  // The clock counts in days, so a difference is multiplied by 86400 to give seconds, or a limit
  // in seconds divided by it.
  const double before = rtl::Now();
  Open();
  EXPECT_EQ(rowsShown, 2);
  EXPECT_TRUE(downloadEnabledAfterTick);
  EXPECT_EQ(rowsAfter, 0) << "both finished and left the list";
  // Two requests, then the polls, the last record first: three running answers, then both done.
  const auto starts = Components().journal->CallsOf("IHdsbMgr.StartSbmxDownload");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].arguments, json({"10014403000000007101", "SB202612001", "1"}));
  const auto polls = Components().journal->CallsOf("IHdsbMgr.PollSbmxDownload");
  // The first pass polls both records and finds both running, the second finds one running and one
  // done, and the third polls the one left: 2 + 2 + 1 = 5.
  ASSERT_EQ(polls.size(), 5u);
  EXPECT_EQ(polls[0].arguments, json({"sbmx-2", "HD7102", 7102}));
  EXPECT_EQ(polls[1].arguments, json({"sbmx-1", "HD7101", 7101}));
  // Two passes left records pending: two waits of 2 s on the virtual clock.
  EXPECT_GE(rtl::Now() - before, 4.0 / 86400);
  EXPECT_EQ(Components().journal->CallsOf("IHdsbDAO.CountSbmx").size(), 1u) << "the search followed";
}

TEST_F(SbmxQueryTest, AFailedPollEndsTheDownloadWithTheManagersTextAndKeepsTheList) {
  // The negative result ends the polling at once; the error text is what the user sees after the
  // fixed opening words.
  Components().hdsbMgr->Script().Load({{"PollSbmxDownload", {{"result", -1}, {"error", "申报明细获取失败"}}}},
                                      "hdsbMgr", {});
  int rowsAfter = -1;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDownloadSbmx&>(form);
    // Row 1 is the first declaration; the second stays unticked, so a single start is expected.
    driver_.ClickCell(dialog, "grdSbjl", 0, 1);
    driver_.Click(dialog, "btnDownload");
    // Counted before the cancel. Both declarations are still listed, since a record leaves the
    // list when its download has finished.
    rowsAfter = dialog.Grid()->RowCount() - 1;
    driver_.Click(dialog, "btnCancel");
  });
  Open();
  EXPECT_EQ(rowsAfter, 2);
  EXPECT_EQ(Components().journal->CallsOf("IHdsbMgr.StartSbmxDownload").size(), 1u) << "the ticked row only";
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"下载职工明细失败：申报明细获取失败"}));
}

TEST_F(SbmxQueryTest, SixtyPassesAskWhetherToWaitAndYesPollsSixtyMore) {
  // A thousand running answers are more than the test can use up, so the user's answer and not the
  // manager ends the wait.
  Components().hdsbMgr->Script().Load({{"PollSbmxDownload", {{"polls", 1000}, {"result", 0}}}}, "hdsbMgr", {});
  // Answers are taken in order: Yes to the first question buys another sixty passes, No to the
  // second ends the download.
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDownloadSbmx&>(form);
    driver_.ClickCell(dialog, "grdSbjl", 0, 2);
    driver_.Click(dialog, "btnDownload");
    driver_.Click(dialog, "btnCancel");
  });
  const double before = rtl::Now();
  Open();
  // One ticked record means one poll a pass, so two rounds of 60 passes make 120 polls; at 2 s
  // each that gives the 240 s checked below.
  EXPECT_EQ(Components().journal->CallsOf("IHdsbMgr.PollSbmxDownload").size(), 120u);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"下载职工明细超时，是否继续等待？", "下载职工明细超时，是否继续等待？"}));
  // Every pass that left the record pending waited 2 s, the 60th included.
  EXPECT_NEAR((rtl::Now() - before) * 86400, 240.0, 1.0);
}

TEST_F(SbmxQueryTest, SyncWithNothingToDownloadSaysSoAndTheStartUpCheckSaysNothing) {
  // Scripted before Open, as the start-up check asks the store there.
  NothingToDownload();
  Open();
  EXPECT_TRUE(ShownTexts().empty());
  // The button runs the same check on demand, and this time the user is told that there is nothing
  // to fetch.
  driver_.Click(*view_, "btnSync");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"不存在未下载的职工申报明细，无需从系统同步数据。"}));
  // A failed query must not pass for an empty list: the store's own text appears instead of the
  // message above.
  Components().hdsbDAO->Script().Load({{"QueryUndownloadedSbjl", {{"result", false}, {"error", "本地库异常"}}}},
                                      "hdsbDAO", {});
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnSync");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"本地库异常"}));
}

TEST_F(SbmxQueryTest, TheDemoPeriodListsThreeHundredDetailsPageByPage) {
  NothingToDownload();
  Open();
  SearchDemoPeriod();
  // The total comes from the count query and not from the rows of the page, which may be fewer.
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共300条记录");
  EXPECT_TRUE(view_->btnExport->Enabled());
  // A page holds at most FPageSize rows, so with a size of 100 the tree has 100 nodes, and with
  // 500 it has 300.
  ASSERT_EQ(view_->vtMain->RootNodeCount(), static_cast<unsigned>(std::min(300, view_->FPageSize)));
  // The first detail's row as the grid shows it.
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColXh), "1");
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColZjlx), "居民身份证");
  // Amounts get a thousands separator and two decimals, and the stored rate is turned into a
  // percentage without needless zeros.
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColZzgz), "6,000.00");
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColFl), "16%");
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColSbrq), "2026-12-01");
  // The condition as the store received it: months as year and month, with the first and last
  // month both sent.
  const json condition = LastCondition();
  EXPECT_EQ(condition["ssqq"], "2026-12");
  EXPECT_EQ(condition["ssqz"], "2026-12");
  EXPECT_EQ(condition["sbzt"], "1,5");
  EXPECT_EQ(condition["fzid"], -1) << "the picker exists, nothing chosen";
  EXPECT_EQ(condition["zjhm"], "") << "the placeholder is never sent";
  EXPECT_FALSE(condition.contains("jhsx"));
  // The next page numbers on.
  view_->GotoPage(2);
  // CellText takes the row's place on the page, while the number shown counts from the start of
  // the list: with a page size of 100, row 0 of page 2 shows 101.
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColXh), std::to_string(view_->FPageSize + 1));
}

TEST_F(SbmxQueryTest, TheDocumentNumberMatchesAsAPartAndNothingFoundDisablesExport) {
  NothingToDownload();
  Open();
  // Ten of the eighteen characters of a document number, enough for the region and the birth year.
  view_->edtZjhm->SetText("4403051980");
  SearchDemoPeriod();
  EXPECT_EQ(LastCondition()["zjhm"], "4403051980");
  // Three persons with eight details each make the 24.
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共24条记录") << "three persons born in 1980, each type of each payment kind";
  // In an SQL LIKE pattern a percent sign would match everything. Finding nothing shows that the
  // typed character is searched for as it stands.
  view_->edtZjhm->SetText("%");
  SearchDemoPeriod();
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(view_->vtMain->RootNodeCount(), 0u);
  EXPECT_FALSE(view_->btnExport->Enabled());
}

TEST_F(SbmxQueryTest, DeclarationDatesStartingAfterTheirEndAreRefused) {
  NothingToDownload();
  Open();
  // Open has already searched once, so the refusal is measured against this count and not against
  // zero.
  const size_t searches = Components().journal->CallsOf("IHdsbDAO.CountSbmx").size();
  view_->dtSbrqq->SetDate(rtl::EncodeDate(2026, 12, 2));
  view_->dtSbrqz->SetDate(rtl::EncodeDate(2026, 12, 1));
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"申报日期起不能大于申报日期止。"}));
  // The refusal comes before the store is asked, so the number of count calls stays the same.
  EXPECT_EQ(Components().journal->CallsOf("IHdsbDAO.CountSbmx").size(), searches);
  // Equal dates pass: a period from the 2nd to the 2nd is one day.
  view_->dtSbrqz->SetDate(rtl::EncodeDate(2026, 12, 2));
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(LastCondition()["sbrqq"], "2026-12-02");
  EXPECT_EQ(LastCondition()["sbrqz"], "2026-12-02");
  view_->dtSbrqq->SetText("");
  driver_.Click(*view_, "btnSearch");
  EXPECT_FALSE(LastCondition().contains("sbrqq")) << "an empty date leaves its key out";
}

TEST_F(SbmxQueryTest, AUnitNumberLoadsItsAgenciesAndResetKeepsTheInsuranceTypeWithoutSearching) {
  NothingToDownload();
  Open();
  // No unit number is chosen yet, and the agencies depend on it.
  ASSERT_FALSE(view_->cbbSbjbjg->Enabled());
  driver_.Pick(*view_, "cbbDwsbbm", "44030012345");
  EXPECT_TRUE(view_->cbbSbjbjg->Enabled());
  EXPECT_EQ(view_->cbbSbjbjg->Items().Count(), 3) << "请选择 and the two agencies";
  const auto levyItems = Components().journal->CallsOf("ICompanyService.GetZsxmList");
  ASSERT_FALSE(levyItems.empty());
  // The levy items are asked for again with the chosen unit number as the last argument, beside
  // the company number set for the suite.
  EXPECT_EQ(levyItems.back().arguments, json({"10114403000046211548", "", "44030012345"}));
  // Going back to the hint entry takes the agencies away again.
  driver_.Pick(*view_, "cbbDwsbbm", "请选择");
  EXPECT_FALSE(view_->cbbSbjbjg->Enabled());
  // Counted just before the reset, so a search caused by it would show as a higher number.
  const size_t searches = Components().journal->CallsOf("IHdsbDAO.CountSbmx").size();
  view_->edtXm->SetText("王伟");
  driver_.Click(*view_, "btnReset");
  EXPECT_EQ(view_->edtXm->Text(), "");
  // The hint is put back as the box's text. The search has to tell it from a typed number, which
  // the empty zjhm of the demo period test checks.
  EXPECT_EQ(view_->edtZjhm->Text(), velquor::kSbmxNumberHint);
  EXPECT_EQ(Components().journal->CallsOf("IHdsbDAO.CountSbmx").size(), searches) << "reset does not search";
}

TEST_F(SbmxQueryTest, ACellWhoseTextCannotBeMadeRaisesSoThatTheGridKeepsItsText) {
  NothingToDownload();
  // One row that lacks a name, has a rate that is no number and a time too short to hold a date.
  // It is scripted before Open, whose first search loads it.
  Components().hdsbDAO->Script().Load(
      {{"CountSbmx", {{"result", 1}}},
       {"QuerySbmx", {{"out", {{"rows", rtl::ParseJson(R"([{"fl": "x", "zzgz": "1234.5", "sbsj": "2026",
                                                        "ssqq": "2026-12"}])")}}}}}},
      "hdsbDAO", {});
  Open();
  ASSERT_EQ(view_->vtMain->RootNodeCount(), 1u);
  EXPECT_THROW(view_->CellText(0, velquor::kSbmxColFl), std::exception) << "a rate that is not a number";
  EXPECT_THROW(view_->CellText(0, velquor::kSbmxColXm), std::exception) << "no name";
  // An amount stored as text is read as a number and formatted like the others.
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColZzgz), "1,234.50") << "an amount as text";
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColSbrq), "2026") << "a short date as it is";
  EXPECT_EQ(view_->CellText(0, velquor::kSbmxColSsqq), "2026-12");
  // The grid asks and keeps what it had.
  std::string text = "before";
  // The event handler is called directly. The same cell that made CellText throw must neither
  // throw here nor touch the text passed in.
  view_->vtMain->OnGetText(nullptr, view_->vtMain->GetFirst(), velquor::kSbmxColFl, grid::ttNormal, text);
  EXPECT_EQ(text, "before");
}

// The switches read at creation and what they make of the header and the condition.
// The grid draws in the font of the other list views, and each shown title fits its column whole.
TEST_F(SbmxQueryTest, EveryShownTitleFitsItsColumnAtTheHouseGridFont) {
  NothingToDownload();
  Open();
  grid::TVirtualStringTree& tree = *view_->vtMain;
  EXPECT_EQ(tree.Font().Size(), velquor::kHouseGridFontSize);
  // Nothing is drawn; the one-pixel surface just gives the canvas something to measure on.
  vcl::Surface scratch(1, 1);
  vcl::TCanvas canvas(scratch);
  // The widths hold for one font only, so the canvas takes the tree's own before measuring.
  canvas.Font().Assign(tree.Font());
  const auto measure = [&canvas](const std::string& text) { return canvas.TextWidth(text); };
  for (int column = 0; column < tree.Header().ColumnCount(); ++column) {
    const grid::TVirtualTreeColumn& header = tree.Header().Column(column);
    if (!header.Visible()) continue;
    // A title too wide for its column comes back changed, so getting the same text means that it
    // fits.
    EXPECT_EQ(common::FitHeaderCaption(header.Text(), header.Width(), header.MinWidth(), measure), header.Text());
  }
}

TEST_F(SbmxQueryTest, GroupingAndTheSplitStoreShapeTheHeaderAndTheCondition) {
  // One set of switches and its expected outcome. An fzid of -1 stands for a group picker with
  // nothing chosen, -99 for a view without the picker.
  struct SwitchCase {
    const char* name;
    bool employeeListOff;
    bool fk;
    int fzid;
    bool groupColumn;
    bool star;
  };
  const SwitchCase cases[] = {{"grouping", false, false, -1, true, false},
                              {"no employee registrations", true, false, -99, false, false},
                              {"split store", false, true, -99, false, true}};
  // The switches are read when the view is made, so a case gets a new view, and its scripts and
  // settings come before Open.
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    NothingToDownload();
    // Set in every case, also to false, so the answer of the case before does not carry over.
    Components().companyService->Script().Load({{"EmployeeListOff", {{"result", c.employeeListOff}}}},
                                               "companyService", {});
    rtl::testing::TempFolder folder;
    // The application folder holds for the whole process, so the old one is kept and put back
    // after Open.
    const std::string appFolder = win::ApplicationFolder();
    if (c.fk) {
      std::filesystem::create_directories(folder.File("AppComs/Main"));
      // The split store is switched on by this configuration file, looked up below the application
      // folder.
      rtl::testing::WriteBytes(folder.File("AppComs/Main/JexStatic.cfg"), "[StaticInfo]\r\nfk=1\r\n");
      win::SetApplicationFolder(folder.Path() + "/");
    }
    Open();
    // A fatal failure inside Open returns from Open alone, so the folder is put back in that case
    // too.
    win::SetApplicationFolder(appFolder);
    EXPECT_EQ(view_->GroupTree() != nullptr, c.fzid == -1);
    EXPECT_EQ(view_->vtMain->Header().Column(velquor::kSbmxColGroup).Visible(), c.groupColumn);
    EXPECT_EQ(view_->lblStar->Visible(), c.star);
    EXPECT_EQ(view_->dtSbyfEnd->Visible(), !c.fk);
    // Taken from the first search, which Open has already made.
    EXPECT_EQ(LastCondition()["fzid"], c.fzid);
    if (c.fk) {
      EXPECT_EQ(LastCondition()["ssqz"], "") << "one month";
      // With the split store the month is required: emptied, the search is refused with a text.
      view_->dtSbyf->SetText("");
      host_->Application().Services().ui->ClearJournal();
      driver_.Click(*view_, "btnSearch");
      EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"请选择费款所属期。"}));
    }
    // The next case makes a new view, and the null pointer keeps TearDown from freeing this one
    // again if that fails.
    view_->Free();
    view_ = nullptr;
  }
}

// A detail of the rows-to-columns tests: one person by document number, one insurance type.
json SbmxHzlDetail(const std::string& zjhm, const std::string& xzlx, double jfjs, double fl, double yjfe) {
  // The name and the personal number are made from the document number, "A1" giving "职工A1" and
  // "PA1", and the wage equals the base. The other members are fixed, so details of one person
  // agree in the identity columns.
  return {{"xm", "职工" + zjhm}, {"zjlx", "201"}, {"zjhm", zjhm}, {"groupname", "一组"}, {"grsbbm", "P" + zjhm},
          {"xzlxdm", xzlx}, {"sylxdm", "01"}, {"jfjs", jfjs}, {"fl", fl}, {"yjfe", yjfe}, {"zzgz", jfjs},
          {"ssqq", "2026-12"}, {"ssqz", "2026-12"}, {"sjly", "1"}, {"jhsx", "00"}, {"swjgdm", "14403050000"},
          {"sbjbjgdm", "440305000"}, {"dwsbbm", "44030012345"}, {"sbsj", "2026-12-01 10:00:00"}};
}

// "EnableHzl" on in every area; outside area 4403 the view shows one block per person.
class SbmxHzlTest : public SbmxQueryTest {
protected:
  // The switch is part of the start of the host, so this suite needs a host of its own. The method
  // hides the one of the base class, which is why the company's two numbers are set here again.
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kSbmxDemo, .gatewayScenario = kSbmxDemo, .plugins = {"libcarravel.so"},
               .differs = {{"EnableHzl", "Y"}}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    // The base class resets scripts and journals first; in the other order it would wipe the empty
    // download list set below.
    SbmxQueryTest::SetUp();
    // Read when the view is made, so it must be set before Open. Area 4403 would switch the
    // one-block-per-person view off.
    host_->Application().Services().platform->SetAreaCode("4419");
    NothingToDownload();
  }
  void TearDown() override {
    // The view goes first, so the area does not change under a living view.
    SbmxQueryTest::TearDown();
    host_->Application().Services().platform->SetAreaCode("4403");
  }
  // The code is the store's answer: 0 shows the persons, 1 reports an insurance type that is not
  // configured, and -1 is a failed query.
  void ScriptPersons(int code, const json& persons) {
    Components().hdsbDAO->Script().Load({{"QuerySbmxHzl", {{"result", code}, {"out", {{"persons", persons}}}}}},
                                        "hdsbDAO", {});
  }
  // For tests with the rows-to-columns view on; in area 4403 there is no such grid and the pointer
  // is null.
  grid::TAdvStringGrid& Hzl() { return *view_->HzlGrid(); }
};

TEST_F(SbmxHzlTest, APersonOfTwoTypesTakesTwoRowsWithTheSingleItemTypesBaseAndRateMerged) {
  // A1 has one item of type 110 and two of type 210, while B2 has 110 alone. This gives blocks of
  // different heights and a type that is missing.
  ScriptPersons(0, json::array({{{"mxlist", json::array({SbmxHzlDetail("A1", "110", 6000, 0.16, 960),
                                                         SbmxHzlDetail("A1", "210", 6000, 0.005, 30),
                                                         SbmxHzlDetail("A1", "210", 5000, 0.005, 25)})}},
                                {{"mxlist", json::array({SbmxHzlDetail("B2", "110", 8000, 0.16, 1280)})}}}));
  Open();
  ASSERT_TRUE(view_->HzlReady());
  EXPECT_FALSE(view_->vtMain->Visible());
  EXPECT_TRUE(Hzl().Visible());
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共2条记录") << "persons are counted";
  // Two types: 3 x 2 + 14 columns; two header rows, then A1's two rows and B2's one.
  ASSERT_EQ(Hzl().ColCount(), 20);
  ASSERT_EQ(Hzl().RowCount(), 5);
  EXPECT_EQ(Hzl().FixedRows(), 2);
  EXPECT_EQ(Hzl().Cells(6, 0), "企业职工基本养老保险");
  EXPECT_EQ(Hzl().Cells(9, 0), "失业保险");
  // The top header row is made of spans: 6 identity columns, 3 for each of the two types and 8 for
  // the declaration, 6 + 3 + 3 + 8 = 20. So the types start at columns 6 and 9 and the declaration
  // at 12.
  EXPECT_EQ(Hzl().CellSpan(6, 0).X, 3);
  EXPECT_EQ(Hzl().CellSpan(0, 0).X, 6);
  EXPECT_EQ(Hzl().CellSpan(12, 0).X, 8);
  EXPECT_EQ(Hzl().Cells(0, 1), "序号");
  EXPECT_EQ(Hzl().Cells(7, 1), "费率");
  EXPECT_EQ(Hzl().Cells(19, 1), "单位编号");
  // A1: numbered 1, identity columns merged over its two rows.
  EXPECT_EQ(Hzl().Cells(0, 2), "1");
  EXPECT_EQ(Hzl().Cells(1, 2), "职工A1");
  EXPECT_EQ(Hzl().Cells(2, 2), "居民身份证");
  EXPECT_EQ(Hzl().Cells(5, 2), "6,000.00");
  // A person's block is as high as the type with the most items, here the two items of 210, and
  // the identity cells reach over both rows.
  EXPECT_EQ(Hzl().CellSpan(1, 2).Y, 2);
  EXPECT_EQ(Hzl().CellSpan(12, 2).Y, 2);
  EXPECT_EQ(Hzl().Cells(12, 2), "PA1");
  // The one-item type: base and rate merged, its amount not.
  EXPECT_EQ(Hzl().Cells(6, 2), "6,000.00");
  EXPECT_EQ(Hzl().Cells(7, 2), "16%");
  EXPECT_EQ(Hzl().Cells(8, 2), "960.00");
  EXPECT_EQ(Hzl().CellSpan(6, 2).Y, 2);
  EXPECT_EQ(Hzl().CellSpan(7, 2).Y, 2);
  // On the screen the amount stays in the first row of the block; the workbook, tested further
  // down, merges it as well.
  EXPECT_FALSE(Hzl().IsMergedCell(8, 2));
  // The two-item type: one line a row.
  EXPECT_EQ(Hzl().Cells(9, 3), "5,000.00");
  // Both items have the same base-independent rate, yet it is written on each line and not merged.
  EXPECT_EQ(Hzl().Cells(10, 3), "0.5%");
  EXPECT_EQ(Hzl().Cells(11, 3), "25.00");
  EXPECT_FALSE(Hzl().IsMergedCell(9, 2));
  // B2 lacks the second type; its block is one row.
  EXPECT_EQ(Hzl().Cells(0, 4), "2");
  EXPECT_EQ(Hzl().Cells(8, 4), "1,280.00");
  EXPECT_EQ(Hzl().Cells(9, 4), "");
  // The argument is the number of details handed over for the page: three of A1 and one of B2.
  EXPECT_EQ(Components().journal->CallsOf("IHdsbMgr.ConvertSbmxHzl").back().arguments, json::array({4}));
}

TEST_F(SbmxHzlTest, TwentyFivePersonsAtSizeTenMakeThreePagesNumberedFromOne) {
  json persons = json::array();
  for (int p = 0; p < 25; ++p) {
    // One detail a person means one row a person, so the row counts below are two header rows plus
    // the persons of the page.
    persons.push_back({{"mxlist", json::array({SbmxHzlDetail("P" + std::to_string(p), "110", 6000, 0.16, 960)})}});
  }
  ScriptPersons(0, persons);
  Open();
  // Changed after the first search, so a second one is needed to divide the list again.
  view_->FPageSize = 10;
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共25条记录");
  EXPECT_EQ(view_->FPageCount, 3);
  // Two header rows and ten persons.
  EXPECT_EQ(Hzl().RowCount(), 12);
  view_->GotoPage(3);
  // The last page has the five persons left: 25 - 2 x 10 = 5, and two header rows make 7.
  ASSERT_EQ(Hzl().RowCount(), 7);
  // Here the numbers start again on a page, unlike the list of details, which numbers on.
  EXPECT_EQ(Hzl().Cells(0, 2), "1");
  // Persons are made from P0 on, so the twenty-first, first on page 3, is P20 and the last is P24.
  EXPECT_EQ(Hzl().Cells(3, 2), "P20");
  EXPECT_EQ(Hzl().Cells(3, 6), "P24");
  EXPECT_EQ(Components().journal->CallsOf("IHdsbMgr.ConvertSbmxHzl").back().arguments, json::array({5}));
}

TEST_F(SbmxHzlTest, AnUnconfiguredTypeShowsDetailRowsAndAFailedQueryKeepsTheCount) {
  Open();
  const std::string before = view_->lblPageRecCount->Caption();
  // Code 1 is no failure: the user gets a notice and the same search is shown as rows of details.
  ScriptPersons(1, json::array());
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"存在未配置的险种类型，列表数据按照险种类型为行来展示。"}));
  EXPECT_FALSE(view_->HzlReady());
  EXPECT_TRUE(view_->vtMain->Visible());
  EXPECT_FALSE(Hzl().Visible());
  // The tree must match the records loaded for the fallback, whatever their number in the demo.
  EXPECT_EQ(view_->vtMain->RootNodeCount(), static_cast<unsigned>(view_->Records().size()));
  ScriptPersons(-1, json::array());
  host_->Application().Services().ui->ClearJournal();
  // Taken just before the failing search, as the total must survive it although both grids are
  // hidden.
  const std::string shown = view_->lblPageRecCount->Caption();
  driver_.Click(*view_, "btnSearch");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"查询失败。"}));
  EXPECT_FALSE(view_->vtMain->Visible());
  EXPECT_FALSE(Hzl().Visible());
  EXPECT_EQ(view_->lblPageRecCount->Caption(), shown);
}

TEST_F(SbmxHzlTest, TheWorkbookMergesEveryCellOfAOneItemTypeAndTheMissingTypesBaseAndRate) {
  Open();
  ScriptPersons(0, json::array({{{"mxlist", json::array({SbmxHzlDetail("A1", "110", 6000, 0.16, 960)})}}}));
  driver_.Click(*view_, "btnSearch");
  ASSERT_TRUE(view_->btnExport->Enabled());
  // Loaded after the search, so the screen shows A1 with one type while the export gets four
  // details of two persons. The workbook is thus seen to come from a new query and not from the
  // grid.
  Components().hdsbDAO->Script().Load(
      {{"QuerySbmx", {{"out", {{"rows", json::array({SbmxHzlDetail("A1", "110", 6000, 0.16, 960),
                                                    SbmxHzlDetail("A1", "210", 6000, 0.005, 30),
                                                    SbmxHzlDetail("A1", "210", 5000, 0.005, 25),
                                                    SbmxHzlDetail("B2", "110", 8000, 0.16, 1280)})}}}}}},
      "hdsbDAO", {});
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  files.Choose(output.File("明细.xls"));
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnExport");
  ASSERT_EQ(files.Asked().size(), 1u);
  // The suggested name ends in fourteen digits, which change with the time, so a pattern is
  // compared.
  EXPECT_TRUE(std::regex_match(files.Asked()[0].fileName, std::regex("日常申报明细表[0-9]{14}\\.xls")));
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"导出成功。"}));
  // The file is read back by a reader outside the program, so a mistake shared by the program's
  // own writer and reader would not stay hidden.
  const json sheet = velquor::testing::ReadXlsLayoutWithXlrd(output.File("明细.xls"), output.File("sheet.json"));
  ASSERT_TRUE(sheet.is_object());
  const json& cells = sheet["cells"];
  ASSERT_EQ(cells.size(), 5u) << "two header rows, A1's two rows and B2's one";
  EXPECT_EQ(cells[0][6], "企业职工基本养老保险");
  EXPECT_EQ(cells[1][0], "序号");
  EXPECT_EQ(cells[1][12], "人员编号");
  EXPECT_EQ(cells[2][1], "职工A1");
  EXPECT_EQ(cells[2][8], "960.00");
  EXPECT_EQ(cells[3][10], "0.5%");
  EXPECT_EQ(cells[4][0], "2");
  const json merged = sheet["merged"];
  const auto has = [&](int firstRow, int lastRow, int col) {
    // A merged range is listed with its ends exclusive: rows 2 to 3 of column 6 are {2, 4, 6, 7},
    // hence the two additions of one.
    return std::find(merged.begin(), merged.end(), json{firstRow, lastRow + 1, col, col + 1}) != merged.end();
  };
  // A1's one-item type: all three cells over both rows; the identity columns too.
  for (int col : {6, 7, 8, 0, 3, 12, 19}) EXPECT_TRUE(has(2, 3, col)) << col;
  // The header rows: identity captions, the type groups and the declaration captions.
  EXPECT_NE(std::find(merged.begin(), merged.end(), json{0, 1, 0, 6}), merged.end());
  EXPECT_NE(std::find(merged.begin(), merged.end(), json{0, 1, 6, 9}), merged.end());
  EXPECT_EQ(sheet["widths"][0], 1250);
  EXPECT_EQ(sheet["widths"][15], 4000);
}

// The export lets the application handle its messages while the progress moves, so that the window
// keeps painting and answering.
TEST_F(SbmxHzlTest, TheWorkbookExportHandlesPendingMessagesAsItsProgressMoves) {
  Open();
  ScriptPersons(0, json::array({{{"mxlist", json::array({SbmxHzlDetail("A1", "110", 6000, 0.16, 960)})}}}));
  driver_.Click(*view_, "btnSearch");
  Components().hdsbDAO->Script().Load(
      {{"QuerySbmx", {{"out", {{"rows", json::array({SbmxHzlDetail("A1", "110", 6000, 0.16, 960)})}}}}}},
      "hdsbDAO", {});
  // A message number of the test's own in the user range, so that the handler can tell the probe
  // from ordinary messages.
  constexpr win::UINT kProbe = win::WM_USER + 0x3F1;
  std::vector<std::string> handledWhileShown;
  auto* events = vcl::Create<vcl::TApplicationEvents>(nullptr);
  // Notes the progress caption at the moment the probe is handled. A probe handled before the
  // progress appears or after it goes would leave "(hidden)" instead.
  events->OnMessage = [&](win::MSG& msg, bool&) {
    if (msg.message != kProbe) return;
    const host::ProgressState state = host_->Application().Services().ui->Progress()->State();
    handledWhileShown.push_back(state.visible ? state.caption : "(hidden)");
  };
  rtl::testing::TempFolder output;
  // The probe is queued once the file is chosen, before the export begins.
  const vcl::TFileDialogHook previous = vcl::SetFileDialogHook([&](vcl::TOpenDialog& dialog) {
    // Posted and not sent: it waits in the queue until the export itself lets messages be handled.
    win::PostMessage(view_->Handle(), kProbe, 0, 0);
    dialog.SetFileName(output.File("明细.xls"));
    return true;
  });
  driver_.Click(*view_, "btnExport");
  // The hook outlives the click and refers to locals of this test, so the previous one is put
  // back, and the event object is freed for the same reason.
  vcl::SetFileDialogHook(previous);
  events->Free();
  // Exactly one entry: the probe was handled once, with the export's progress on the screen.
  EXPECT_EQ(handledWhileShown, std::vector<std::string>{"正在导出数据..."});
}

TEST_F(SbmxHzlTest, Area4403NeverShowsRowsToColumns) {
  // Overrides the area from SetUp, before the view is made.
  host_->Application().Services().platform->SetAreaCode("4403");
  Open();
  SearchDemoPeriod();
  EXPECT_FALSE(view_->Switches().hzlMode);
  EXPECT_EQ(view_->HzlGrid(), nullptr);
  // The query for persons is not even tried, so the mode is decided before the search and not by
  // its answer.
  EXPECT_TRUE(Components().journal->CallsOf("IHdsbDAO.QuerySbmxHzl").empty());
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共300条记录");
}

TEST_F(SbmxQueryTest, TheLogHoldsNoEmployeeNameOrNumber) {
  NothingToDownload();
  Open();
  SearchDemoPeriod();
  // The texts themselves do not matter; making the cells of a row gives the code a chance to log
  // what it handles.
  for (int column = 0; column < velquor::kSbmxColumnCount; ++column) view_->CellText(0, column);
  // Freed before the log is read, so that lines written while the view closes are checked too.
  view_->Free();
  view_ = nullptr;
  m7test::ExpectNotIn(host_->LogText(), {"王伟", "440305198001011000"}, "host log");
}

// The unit registrations (01-06-01-00): eight of the demo, two units of four insurance types.
class DwcbxxQuery {
public:
  // Holds a view for one scope and frees it on leaving, also when a fatal check returns early. The
  // driver is borrowed and must live longer.
  DwcbxxQuery(vcl::driver::TestDriver& driver) : driver_(driver) {}
  ~DwcbxxQuery() {
    if (view != nullptr) view->Free();
  }
  void Open() {
    view = vcl::Create<velquor::TfrmDwcbxxcx>(nullptr, "");
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // The condition cannot come true, so the wait runs its full time and the view's first search
    // gets done meanwhile.
    driver_.WaitUntil([&] { return false; }, 300);
  }
  velquor::TfrmDwcbxxcx* view = nullptr;

private:
  vcl::driver::TestDriver& driver_;
};

TEST_F(SbmxQueryTest, RegistrationsListOpenEndedMonthsAsLongTermAndAreaThirtyOneDropsTheAgency) {
  for (const char* area : {"4403", "31"}) {
    SCOPED_TRACE(area);
    // Set before the view is made, which is when the area shapes its columns and pickers.
    host_->Application().Services().platform->SetAreaCode(area);
    DwcbxxQuery query(driver_);
    query.Open();
    // Put back at once and not at the end of the loop, so a fatal check further down cannot leave
    // area 31 to the next test.
    host_->Application().Services().platform->SetAreaCode("4403");
    velquor::TfrmDwcbxxcx& view = *query.view;
    EXPECT_EQ(view.lblPageRecCount->Caption(), "共8条记录");
    ASSERT_EQ(view.vtMain->RootNodeCount(), 8u);
    EXPECT_EQ(view.CellText(0, 6), "长期");
    EXPECT_EQ(view.CellText(3, 6), "2025-06");
    EXPECT_EQ(view.CellText(0, 11), "44030012345");
    const bool agency = std::string(area) != "31";
    EXPECT_EQ(view.vtMain->Header().Column(12).Visible(), agency);
    EXPECT_EQ(view.cbbSbjbjg->Visible(), agency);
    // These three columns are hidden in both areas.
    for (int column : {2, 3, 4}) EXPECT_FALSE(view.vtMain->Header().Column(column).Visible());
    if (!agency) {
      // With the agency picker gone the buttons close the gap: search stands 20 behind the unit
      // picker and reset 10 behind search.
      EXPECT_EQ(view.btnSearch->Left(), view.cbbDwsbbm->Left() + view.cbbDwsbbm->Width() + 20);
      EXPECT_EQ(view.btnReset->Left(), view.btnSearch->Left() + view.btnSearch->Width() + 10);
    }
  }
  // The formatter is called without a view to pin down the rule: an end month of 9999-12 means no
  // end and is shown as long term.
  EXPECT_EQ(velquor::DwcbxxCellText({{"tzjfyf", "9999-12"}}, 6, 1, *std::make_unique<velquor::HdsbRowNames>()),
            "长期");
}

TEST_F(SbmxQueryTest, UpdateFetchesTheTypedUnitRefreshesAndTellsTheHomePageTwice) {
  common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  // Takes the place of the home page for the messages the update sends, so it has to exist before
  // the button is clicked.
  host::HomePageStandIn homePage(*host_->Application().Services().sysParams);
  DwcbxxQuery query(driver_);
  query.Open();
  // Opening the view may post as well, so the update's posts are counted from here.
  const size_t posted = host_->Gateway().Posts().size();
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    // The blanks around the number are meant: the message sent must hold it without them.
    driver_.Type(dialog, "edtDwbh", " DW003 ");
    driver_.Click(dialog, "btnOk");
  });
  host_->Application().Services().ui->ClearJournal();
  // Cleared after the view has opened, so the sequence compared below holds the update's calls
  // alone.
  Components().journal->Clear();
  driver_.Click(*query.view, "btnUpdate");
  driver_.WaitUntil([&] { return false; }, 300);
  const std::vector<std::string> paths = host_->PostedPaths(posted);
  ASSERT_FALSE(paths.empty());
  EXPECT_NE(paths.front().find("dkdj/dwgl/cbdjtsjfsshq"), std::string::npos) << paths.front();
  const auto fetched = host_->PostsTo("dkdj/dwgl/cbdjtsjfsshq", posted);
  ASSERT_EQ(fetched.size(), 1u);
  // The message sits Base64-coded in "data". The fallback text makes an undecodable one fail the
  // checks with a readable reason.
  const std::string message =
      rtl::Base64Decode(rtl::ParseJson(fetched[0].plainBody).value("data", "")).value_or("(not Base64)");
  EXPECT_NE(message.find("<cxlx>1</cxlx>"), std::string::npos) << message;
  EXPECT_NE(message.find("<dwbh>DW003</dwbh>"), std::string::npos) << "the typed number, trimmed: " << message;
  // The order counts: both synchronisations come before the unit numbers are read again for the
  // picker.
  EXPECT_EQ(Operations("ICompanyService"),
            (std::vector<std::string>{"SyncDwdjxx", "SyncDwcbxx", "GetDwbhStrings"}));
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"单位参保信息更新成功。"}));
  size_t recomputes = 0;
  // The comparison adds 1 for a recompute message and 0 for another.
  for (const host::HomePageItem& item : homePage.Received()) recomputes += item.message == host::kRecomputeMessage;
  EXPECT_EQ(recomputes, 2u);
  EXPECT_FALSE(Components().journal->CallsOf("IDwcbxxService.QueryDwcbxx").empty()) << "queried again";

  // Cancelling the dialog does nothing at all.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) { driver_.Click(dialog, "btnCancel"); });
  Components().journal->Clear();
  driver_.Click(*query.view, "btnUpdate");
  // Cancelled before anything began: no component was called, not even for a new query.
  EXPECT_TRUE(Components().journal->Calls().empty());
}

TEST_F(SbmxQueryTest, RegistrationExportRefusesAnEmptyListAndAnExistingFileAndWritesANewOne) {
  DwcbxxQuery query(driver_);
  query.Open();
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  host_->Application().Services().ui->ClearJournal();
  // An existing file is never replaced.
  rtl::testing::WriteBytes(output.File("exists.xls"), "mine");
  // The program must refuse this name itself, because the scripted dialog answer stands for a user
  // who chose it anyway.
  files.Choose(output.File("exists.xls"));
  driver_.Click(*query.view, "btnExport");
  EXPECT_EQ(m7test::ReadText(output.File("exists.xls")), "mine");
  files.Choose(output.File("单位参保信息表.xls"));
  driver_.Click(*query.view, "btnExport");
  // One text for each click, in order; the refusal names the full path.
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"导出失败：[" + output.File("exists.xls") +
                                                        "]已经存在，请选择其他文件名",
                                                    "导出成功。"}));
  std::string error;
  auto book = office::OpenWorkbook(output.File("单位参保信息表.xls"), error);
  ASSERT_NE(book, nullptr) << error;
  EXPECT_EQ(book->GetSheet(0)->CellText(10, 8), "44030012346");
  // No registration: refused before any dialog.
  Components().dwcbxx->Script().Load({{"QueryDwcbxx", {{"out", {{"list", json::array()}}}}}},
                                            "dwcbxxService", {});
  // The new search brings the empty list, and with it the disabled button.
  driver_.Click(*query.view, "btnSearch");
  host_->Application().Services().ui->ClearJournal();
  EXPECT_FALSE(query.view->btnExport->Enabled());
  // The handler's own guard, as a shortcut would reach it.
  query.view->btnExportClick(nullptr);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"导出失败：没有数据可以导出。"}));
  // Still the two dialogs from before: the empty list is refused without asking for a file.
  EXPECT_EQ(files.Asked().size(), 2u);
}

// One detail as the store keeps it, for the exports.
json ExportedDetail(const std::string& sblsh) {
  // The declaration number is the one member that varies, so it tells otherwise equal rows apart.
  // The amount fits the base and the rate: 6000 x 0.16 = 960.
  return {{"xm", "王伟"}, {"zjlx", "201"}, {"zjhm", "440305198001011000"}, {"groupname", "研发部"}, {"fzid", 1},
          {"zzgz", 6000}, {"jfjs", 6000}, {"fl", 0.16}, {"yjfe", 960.0}, {"grsbbm", "GR00001"},
          {"zsxmdm", "10201"}, {"zspmdm", "102010700"}, {"zszmdm", ""}, {"xzlxdm", "110"}, {"sylxdm", "01"},
          {"sbsj", "2026-12-08 10:00:00"}, {"ssqq", "2026-12"}, {"ssqz", "2026-12"}, {"sjly", "01"},
          {"jhsx", "01"}, {"swjgdm", "14403050000"}, {"sbjbjgdm", "440305000"}, {"dwsbbm", "44030012345"},
          {"sblsh", sblsh}};
}

std::string SheetCell(const json& rows, size_t row, size_t column) {
  // A cell outside the sheet or without a value reads as empty text, so a missing row shows as a
  // failed comparison and not as a crash.
  if (!rows.is_array() || row >= rows.size() || column >= rows[row].size() || rows[row][column].is_null()) return "";
  return rtl::JsonValueText(rows[row][column]);
}

TEST_F(SbmxQueryTest, ThePlainListExportWritesEveryMatchingDetailIntoANewFileOnly) {
  // An area with the plain list; 4403 exports a statement from a template instead, as the next
  // test shows.
  host_->Application().Services().platform->SetAreaCode("44");
  NothingToDownload();
  Open();
  SearchDemoPeriod();
  ASSERT_TRUE(view_->btnExport->Enabled());
  // Loaded after the search: the view has counted 300 details, but the export asks again and gets
  // these two.
  Components().hdsbDAO->Script().Load(
      {{"QuerySbmx", {{"out", {{"rows", json::array({ExportedDetail("SB1"), ExportedDetail("SB2")})}}}}}}, "hdsbDAO",
      {});
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::WriteBytes(output.File("exists.xlsx"), "mine");
  files.Choose(output.File("exists.xlsx"));
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnExport");
  EXPECT_EQ(m7test::ReadText(output.File("exists.xlsx")), "mine");
  ASSERT_EQ(files.Asked().size(), 1u);
  EXPECT_TRUE(std::regex_match(files.Asked()[0].fileName, std::regex("日常申报明细表[0-9]{14}\\.xlsx")))
      << files.Asked()[0].fileName;
  // The refusal left the view ready, so a second click with a new name goes through.
  files.Choose(output.File("明细.xlsx"));
  driver_.Click(*view_, "btnExport");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"[" + output.File("exists.xlsx") + "]已经存在，请选择其他文件名。",
                                                    "导出成功。"}));
  const json rows = velquor::testing::ReadSheetWithOpenpyxl(output.File("明细.xlsx"), output.File("rows.json"));
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 3u) << "the header and both details";
  // The insurance type's column is gone (levy items shown): 22 columns, the date in what was column 14.
  EXPECT_EQ(rows[0].size(), 22u);
  EXPECT_EQ(SheetCell(rows, 0, 13), "申报日期");
  // Column and text of the second detail, on sheet row 2, since the header is row 0. The rate
  // reads 16.00% here, while the view shows 16%.
  const std::vector<std::pair<size_t, std::string>> cells = {
      {0, "2"}, {1, "王伟"}, {3, "440305198001011000"}, {4, "研发部"}, {5, "6,000.00"}, {7, "16.00%"},
      {8, "960.00"}, {9, "GR00001"}, {13, "2026-12-08"}, {14, "2026-12"}, {20, "44030012345"}, {21, "SB2"}};
  for (const auto& [column, text] : cells) EXPECT_EQ(SheetCell(rows, 2, column), text) << "column " << column;
  host_->Application().Services().platform->SetAreaCode("");
}

TEST_F(SbmxQueryTest, TheStatementOfArea4403ComesFromTheTaxAuthoritysFilesAndListsTheUnmappedRecords) {
  const std::string folder = std::string(M7_SOURCE_DIR) + "/resources/scenarios/tax_templates/";
  // Makes one gateway step that answers when the request's data is this file name in Base64: with
  // the file's content, also in Base64, or with an error when it is not provided.
  const auto served = [&](const std::string& name, bool provided) {
    json step = {{"when", {{"data", rtl::Base64Encode(name)}}}};
    step["answer"] = provided ? json{{"type", "SUCCESS"}, {"data", rtl::Base64Encode(m7test::ReadText(folder + name))},
                                     {"errorCode", ""}, {"errorMessage", ""}, {"reason", ""}}
                              : json{{"type", "ERROR"}, {"data", ""}, {"errorCode", "E404"},
                                     {"errorMessage", "模板不存在"}, {"reason", ""}};
    return step;
  };
  // The two files are offered three times over, so repeated requests for them still find an
  // answer.
  const auto serve = [&](bool templateProvided) {
    json steps = json::array();
    for (int i = 0; i < 3; ++i) {
      steps.push_back(served("申报明细导出对照表.json", true));
      steps.push_back(served("申报明细_4403.xlsx", templateProvided));
    }
    gateway::LoadGatewayScenario(json{{"tasks", {{"dkdj/xtgl/mbwjhq", steps}}}}.dump(), host_->Gateway());
  };
  host_->Application().Services().platform->SetAreaCode("4403");
  NothingToDownload();
  Open();
  SearchDemoPeriod();
  // Three records: two kinds of payment of one person, and one whose kind is not in the mapping
  // table. The unmapped one comes between the other two, so skipping it must not split that
  // person's row.
  json first = ExportedDetail("SB1");
  first.update({{"fkssqq", "2026-12"}, {"fkssqz", "2026-12"}, {"rycbtslbDm", "01"}});
  json second = first;
  second.update({{"zspmdm", "102030700"}, {"fl", 0.005}, {"yjfe", 30.25}});
  json unmapped = first;
  unmapped.update({{"xm", "李磊"}, {"zjhm", "440305198102021037"}, {"zspmdm", "109999999"}, {"rycbtslbDm", "07"}});
  // The export reads the records twice, so the cursor is scripted twice with the same rows.
  Components().hdsbDAO->Script().Load(
      {{"OpenSbmxCursor", json::array({{{"out", {{"rows", json::array({first, unmapped, second})}}}},
                                       {{"out", {{"rows", json::array({first, unmapped, second})}}}}})}},
      "hdsbDAO", {});
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  // The tax authority does not provide the template: its message, nothing copied.
  serve(false);
  files.Choose(output.File("statement.xlsx"));
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnExport");
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("模板不存在"), std::string::npos) << ShownTexts()[0];
  EXPECT_FALSE(std::filesystem::exists(output.File("statement.xlsx")));
  // The template is fetched before the store is opened, so its absence costs no query.
  EXPECT_TRUE(Components().journal->CallsOf("IHdsbDAO.OpenSbmxCursor").empty());
  serve(true);
  files.Choose(output.File("statement.xlsx"));
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnExport");
  ASSERT_EQ(ShownTexts().size(), 1u) << "only the unmapped record's line, in the text box";
  // A search from the back limited to position 0 finds the text at the very start or not at all.
  EXPECT_EQ(ShownTexts().at(0).rfind("职工[李磊]参保险种[", 0), 0u);
  EXPECT_NE(ShownTexts().at(0).find("]险种对照表异常。"), std::string::npos);
  const json rows = velquor::testing::ReadSheetWithOpenpyxl(output.File("statement.xlsx"), output.File("rows.json"));
  ASSERT_TRUE(rows.is_array());
  EXPECT_EQ(SheetCell(rows, 3, 1), "王伟");
  EXPECT_EQ(SheetCell(rows, 3, 10), "960.00");
  EXPECT_EQ(SheetCell(rows, 3, 13), "0.5%");
  EXPECT_EQ(SheetCell(rows, 3, 14), "30.25");
  // Both payments of the person meet in one row: 960.00 + 30.25 = 990.25. The unmapped record adds
  // nothing to it.
  EXPECT_EQ(SheetCell(rows, 3, 5), "990.25");
  EXPECT_EQ(SheetCell(rows, 4, 1), "小计");
  EXPECT_EQ(SheetCell(rows, 9, 5), "990.25") << "the grand total";
  // The failed attempt before opened no cursor, so both calls belong to this export.
  EXPECT_EQ(Components().journal->CallsOf("IHdsbDAO.OpenSbmxCursor").size(), 2u) << "two passes";
  // The store refusing its cursor: its text, and the copy made for this export goes again.
  Components().hdsbDAO->Script().Load({{"OpenSbmxCursor", {{"result", false}, {"error", "本地库打不开"}}}}, "hdsbDAO",
                                      {});
  files.Choose(output.File("refused.xlsx"));
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnExport");
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"本地库打不开"}));
  // The store fails after the template has been copied, so the missing file shows that the copy
  // was removed.
  EXPECT_FALSE(std::filesystem::exists(output.File("refused.xlsx")));
  host_->Application().Services().platform->SetAreaCode("");
  host_->RestartScenario();
}

}  // namespace
