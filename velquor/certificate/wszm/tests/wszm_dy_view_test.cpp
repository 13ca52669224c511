// The certificate issue view: the search (date checks, one request per unit polled until answered, the
// company's items listed once, one "开具" per slip), and "开具" (the detail limit's groups, numbered PDF
// files with the slip, total and print count, failures counted in one warning, region 37 printed by the
// gateway at the office found for the slip, the seal picture of "4403", the QR code read back).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "rtl/clock.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/command_line.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/certificate/wszm/wszm_dy_view.h"
#include "velquor/certificate/wszm/wszm_dyfsxz_dialog.h"
#include "velquor/certificate/tax_office_lookup.h"
#include "velquor/certificate/tests/fake_wszm_service.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

using testing::PdfImageCount;
using testing::PdfText;

constexpr char kIssueSlip[] = "344036240900001234";
constexpr char kIssueOffice[] = "14403050000";

// The start date is padded with blanks that the view has to trim before showing "2026-01-01". The
// agency 440305000 matches the one scripted for the company, so these rows pass the agency filter
// unless a test changes it. The zsuuid identifies an item: two rows with the same one are listed
// once.
nlohmann::json FeeItem(const std::string& slip, const std::string& unit, const std::string& zsuuid,
                       const std::string& period) {
  return {{"dzsphm", slip},          {"sbh", unit},          {"sbjbjgdm", "440305000"},  {"zsuuid", zsuuid},
          {"spuuid", "SP-" + zsuuid}, {"zsxmdm", "10201"},    {"zspmdm", "102010700"},   {"skssqq", " " + period + "-01 "},
          {"skssqz", period + "-28"}, {"sjje", "1234.5"},     {"skssswjgdm", kIssueOffice}};
}

// Line i covers month i + 1, so i = 0 gives 2026-01-01至2026-01-28. The month is built as "0" plus
// one digit, so at most nine lines give valid dates. The total is a fixed text: two lines of
// 617.25 add up to 1,234.50, other line counts do not.
nlohmann::json IssuedCertificate(const std::string& serial, const std::string& slip, int lines) {
  nlohmann::json detail = nlohmann::json::array();
  for (int i = 0; i < lines; ++i) {
    detail.push_back({{"dzsphm", slip},
                      {"skssq", "2026-0" + std::to_string(i + 1) + "-01至2026-0" + std::to_string(i + 1) + "-28"},
                      {"sjtje", "617.25"},
                      {"rtkrq", "2026-03-10"},
                      {"zsxmmc", "基本养老保险费"},
                      {"zspmmc", "职工基本养老保险(单位缴纳)"},
                      {"zspmzm", ""}});
  }
  return {{"xtsphm", serial},    {"year", "2026"},     {"month", "12"},         {"day", "15"},
          {"zsjg", "国家税务总局深圳市南山区税务局"}, {"nsrsbh", "91440300MA5TEST01X"},
          {"nsrmc", "深圳测试有限公司"}, {"hjjechn", "壹仟贰佰叁拾肆元伍角整"}, {"hjjenum", "1,234.50"},
          {"bz", "单位编号DW01"}, {"mxlb", detail}};
}

// A test sets the area and the fakes' answers, opens the view, lists rows with a search, queues
// the answers for the dialogs and then clicks a link cell. The click runs the whole issue before
// it returns, so everything it will ask for must be queued beforehand, and the results can be
// checked right after it.
class WszmDyViewTest : public ::testing::Test {
protected:
  WszmDyViewTest() {
    RegisterViewClass(&TFrmWszmDy::StaticClass(), ViewId(kWszmIssueMenuCode));
    world.services.library->Register(common::IWszmService::IID, certificates.Get());
    world.services.library->Register(common::ISealService::IID, seals.Get());
    world.services.library->Register(host::ICompanyService::IID, companyService.Get());
    common::ReleaseServiceAccessors();
    // The company has two units, DW01 and DW02, and one agency. A search therefore sends two
    // requests, and rows of another agency are dropped.
    companyService->Script().Load({{"GetDwbhList", {{"out", {{"list", {"DW01", "DW02"}}}}}},
                                   {"GetSbjbjgListByDwbh", {{"out", {{"list", {"440305000"}}}}}}},
                                  "companyService", {});
    // copy_file below does not create Images, and TempFiles throws if Temp is missing, so both are
    // made here.
    std::filesystem::create_directories(world.SubAppFolder() + "Images");
    std::filesystem::create_directories(world.SubAppFolder() + "Temp");
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/完税证明.fr3",
                               world.SubAppFolder() + "Templates/print/完税证明.fr3");
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Images/wszm_title.jpg",
                               world.SubAppFolder() + "Images/wszm_title.jpg");
    ForgetTaxOffices();
  }
  ~WszmDyViewTest() override {
    // Must happen here, while the world and the fakes are still alive.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  void Open() {
    view = testing::MenuView<TFrmWszmDy>(kWszmIssueMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1057, 569);
    view->Show();
  }
  // Takes months; the view widens them to whole days, so "2026-01" to "2026-02" is requested as
  // 2026-01-01 to 2026-02-28.
  void Search(const std::string& from, const std::string& to) {
    view->dtFkssqq->SetText(from);
    view->dtFkssqz->SetText(to);
    view->btnSearchClick(nullptr);
  }
  // Three rows of the slip (and one of another slip), listed.
  void ListThreeRowSlip() {
    // After sorting, the single row of slip 244036240900000001 is grid row 1 and the three rows of
    // kIssueSlip are rows 2 to 4, the last of them from DW02. Tests click row 2 or 3 to issue
    // kIssueSlip and expect one row to remain.
    certificates->replies["SN-DW01"] = {FeeItem(kIssueSlip, "DW01", "Z1", "2026-01"), FeeItem(kIssueSlip, "DW01", "Z2", "2026-02"),
                                        FeeItem("244036240900000001", "DW01", "Z4", "2026-01")};
    certificates->replies["SN-DW02"] = {FeeItem(kIssueSlip, "DW02", "Z3", "2026-03")};
    Search("2026-01", "2026-03");
  }
  std::string Output(const std::string& name) const { return world.services.folder.Path() + "/" + name; }
  // Queues the answer to the layout dialog, so it must be called before the click and before
  // CloseReaderHint, as modal answers are used in the order they were queued. If another form
  // opens first, the cast throws. Any name other than "rbFkys" picks rbHbys.
  void PickLayout(const char* radio) {
    world.driver.OnNextModal([radio](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmWszmDyfsxz&>(form);
      EXPECT_FALSE(dialog.btnOk->Enabled());
      auto* button = std::string(radio) == "rbFkys" ? dialog.rbFkys : dialog.rbHbys;
      button->SetChecked(true);
      // The handler is called directly, as a real click would do; OK must stay disabled until a
      // layout has been chosen.
      dialog.rbClick(button);
      EXPECT_TRUE(dialog.btnOk->Enabled());
      dialog.btnOkClick(nullptr);
    });
  }
  // Queue this only where at least one PDF is expected to be written and opened; the tests that
  // end without a file leave it out.
  void CloseReaderHint() {
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    // The order of the entries is unspecified, so callers should only test whether the list is
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(world.SubAppFolder() + "Temp")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing::PaymentWorld world;
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  vcl::driver::TFileDialogAnswers files;
  rtl::ComPtr<testing::FakeWszmService> certificates = rtl::MakeCom<testing::FakeWszmService>();
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  // Built with the world's journal, so the world must be declared before it.
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(world.journal);
  TFrmWszmDy* view = nullptr;
};

TEST_F(WszmDyViewTest, TheRangeIsCheckedBeforeAnythingIsAsked) {
  Open();
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "2026-03", "请选择费款所属期起。"},
      {"2026-03", "", "请选择费款所属期止。"},
      {"2026-03", "2026-01", "起始日期不能大于结束日期。"},
  };
  for (const auto& [from, to, warning] : cases) {
    // Empties the list, so that each case sees only its own warning.
    world.Messages();
    Search(from, to);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{warning}) << from << "|" << to;
  }
  // Covers all three cases: a refused range must not reach the certificate service at all.
  EXPECT_TRUE(certificates->calls.empty());
}

TEST_F(WszmDyViewTest, SearchPollsEveryUnitAndListsTheCompanysItemsOnceWithOneLinkPerSlip) {
  Open();
  // The first two polls for DW02 stay unanswered. The polls run DW02, DW01, DW02, DW02, which
  // makes the four calls checked below.
  certificates->pendingPolls["SN-DW02"] = 2;
  // Six rows come back. Z9 is dropped for its agency and the second Z1 as a duplicate, which
  // leaves four. Z3 lies in March, outside the requested months, and is still listed: the view
  // does not filter the reply by period.
  certificates->replies["SN-DW01"] = {FeeItem(kIssueSlip, "DW01", "Z2", "2026-02"), FeeItem(kIssueSlip, "DW01", "Z1", "2026-01"),
                                      FeeItem("244036240900000001", "DW01", "Z4", "2026-01")};
  nlohmann::json foreign = FeeItem(kIssueSlip, "DW02", "Z9", "2026-01");
  foreign["sbjbjgdm"] = "440399000";  // an agency the company is not registered with
  certificates->replies["SN-DW02"] = {FeeItem(kIssueSlip, "DW02", "Z1", "2026-01"), foreign,
                                      FeeItem(kIssueSlip, "DW02", "Z3", "2026-03")};
  const double started = rtl::Now();
  Search("2026-01", "2026-02");

  EXPECT_EQ(certificates->CallsOf("synCxSswszmRquest"),
            (std::vector<std::string>{"synCxSswszmRquest|10114403000046211548|2026-01-01|2026-02-28|DW01|N",
                                      "synCxSswszmRquest|10114403000046211548|2026-01-01|2026-02-28|DW02|N"}));
  // The last serial is fetched first; DW02 answers on the third pass, two pauses later.
  EXPECT_EQ(certificates->CallsOf("synCxSswszmRquestFk").front(), "synCxSswszmRquestFk|SN-DW02");
  EXPECT_EQ(certificates->CallsOf("synCxSswszmRquestFk").size(), 4u);
  // Now() counts in days, hence the factor 86400. Two pauses of two seconds make four, measured on
  // the virtual clock.
  EXPECT_NEAR((rtl::Now() - started) * 86400.0, 4.0, 0.5);
  EXPECT_TRUE(world.Messages().empty());

  grid::TAdvStringGrid& grid = *view->Grid();
  ASSERT_EQ(view->Rows().size(), 4u);
  ASSERT_EQ(grid.RowCount(), 5);
  const std::vector<std::string> slips = {grid.Cells(2, 1), grid.Cells(2, 2), grid.Cells(2, 3), grid.Cells(2, 4)};
  EXPECT_EQ(slips, (std::vector<std::string>{"244036240900000001", kIssueSlip, kIssueSlip, kIssueSlip}));
  // Z1 stands above Z2 although DW01 returned Z2 first.
  EXPECT_EQ(grid.Cells(6, 2), "2026-01-01");
  EXPECT_EQ(grid.Cells(8, 2), "1,234.50");
  // Rows() counts from 0 without the heading, so index 3 is grid row 4.
  EXPECT_EQ(view->Rows()[3]["zsuuid"], "Z3");
  EXPECT_EQ(grid.Cells(0, 2), "开具");
  EXPECT_EQ(grid.CellSpan(0, 2).Y, 3);
  // A slip with a single row keeps a plain, unmerged cell.
  EXPECT_FALSE(grid.IsMergedCell(0, 1));
}

TEST_F(WszmDyViewTest, AFailedRequestStopsTheLoadAndTellsTheGatewaysText) {
  Open();
  certificates->failures["synCxSswszmRquest"] = "10042 超时";
  Search("2026-01", "2026-01");
  // The failure for DW01 ends the loop, so DW02 is never requested and nothing is polled.
  EXPECT_EQ(certificates->CallsOf("synCxSswszmRquest").size(), 1u);
  EXPECT_TRUE(certificates->CallsOf("synCxSswszmRquestFk").empty());
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"10042 超时"});
  EXPECT_TRUE(view->Rows().empty());
}

TEST_F(WszmDyViewTest, IssueInGroupsOfTheMaximumWritesNumberedPdfsAndRemovesTheSlip) {
  Open();
  ListThreeRowSlip();
  // Three rows with a limit of two make groups of two and one, so Z3 goes alone in the second
  // request. Each request takes the next of the answers below.
  certificates->maxCount = 2;
  certificates->issueAnswers = {{true, {IssuedCertificate("3440362409000012", kIssueSlip, 2)}, kIssueSlip, ""},
                                {true, {IssuedCertificate("3440362409000013", kIssueSlip, 7)}, kIssueSlip, ""}};
  world.Messages();
  PickLayout("rbFkys");
  // The extension is typed in capitals, but the files must be written with ".pdf", and the number
  // goes before it: 证明.pdf, then 证明(1).pdf.
  files.Choose(Output("证明.PDF"));
  CloseReaderHint();
  // Row 3 is the middle of the merged link; a click on any row of the span issues the whole slip.
  view->GridClickCell(3, 0);

  ASSERT_EQ(certificates->CallsOf("synBczksswszmxx").size(), 2u);
  EXPECT_EQ(certificates->CallsOf("synBczksswszmxx")[0],
            "synBczksswszmxx|10114403000046211548|000005013|LCSXA071006005|14403050000|[]|2|N");
  EXPECT_EQ(certificates->issuedGroups[1][0]["zsuuid"], "Z3");
  EXPECT_EQ(files.Asked().at(0).fileName, std::string("完税证明（") + kIssueSlip + "）.pdf");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"开具成功"});
  ASSERT_EQ(world.opened.size(), 2u);
  EXPECT_EQ(world.opened[0], Output("证明.pdf"));
  EXPECT_EQ(world.opened[1], Output("证明(1).pdf"));
  const std::string text = PdfText(world.opened[0]);
  for (const char* shown : {kIssueSlip, "￥1,234.50", "第 1 次打印", "深圳测试有限公司", "（大写）壹仟贰佰叁拾肆元伍角整", "617.25"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  // Seven detail lines all print.
  EXPECT_NE(PdfText(world.opened[1]).find("2026-07-01"), std::string::npos);
  // The mask leaves only the permission bits; the owner may read and write, and nobody else has
  // access.
  EXPECT_EQ(std::filesystem::status(world.opened[0]).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(TempFiles().empty());
  // All three rows of the issued slip are gone without a new search; the other slip stays.
  ASSERT_EQ(view->Rows().size(), 1u);
  EXPECT_EQ(view->Rows()[0]["dzsphm"], "244036240900000001");
}

// In a window session the script's answers lie over the person's chooser: with none queued, the clerk
// chooses the file by hand and the certificate is saved there.
TEST_F(WszmDyViewTest, WithNoAnswerQueuedTheClerkChoosesTheFileAndTheCertificateIsSavedThere) {
  Open();
  ListThreeRowSlip();
  certificates->issueAnswers = {{true, {IssuedCertificate("3440362409000012", kIssueSlip, 2)}, kIssueSlip, ""}};
  world.Messages();
  std::vector<std::string> offered;
  // SetFileDialogHook returns the previous hook, which is kept so it can be put back. The new one
  // stands in for the person: it notes the suggested name and picks another.
  const vcl::TFileDialogHook answers = vcl::SetFileDialogHook([&](vcl::TOpenDialog& dialog) {
    offered.push_back(dialog.FileName());
    dialog.SetFileName(Output("手选证明.pdf"));
    return true;
  });
  {
    // Has no file queued, so the file dialog must fall through to the hook set above. The block
    // ends its life before that hook is replaced.
    vcl::driver::TFileDialogAnswers scriptSteps;
    PickLayout("rbFkys");
    CloseReaderHint();
    view->GridClickCell(2, 0);
  }
  // The hook refers to local variables, so it must be removed before the test returns.
  vcl::SetFileDialogHook(answers);
  EXPECT_EQ(offered, std::vector<std::string>{std::string("完税证明（") + kIssueSlip + "）.pdf"});
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"开具成功"});
  EXPECT_EQ(world.opened, std::vector<std::string>{Output("手选证明.pdf")});
  EXPECT_NE(PdfText(Output("手选证明.pdf")).find(kIssueSlip), std::string::npos);
}

TEST_F(WszmDyViewTest, AnExistingTargetIsRefusedAndASecondIssueOfTheSameNameGetsTheNextNumber) {
  Open();
  ListThreeRowSlip();
  // The chosen target already exists, so the view must refuse it before any certificate is
  // requested; afterwards it could no longer be undone by choosing another name.
  std::ofstream(Output("证明.pdf")) << "mine";
  world.Messages();
  PickLayout("rbFkys");
  files.Choose(Output("证明.pdf"));
  view->GridClickCell(2, 0);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"\"" + Output("证明.pdf") + "\"已经存在。"});
  EXPECT_TRUE(certificates->CallsOf("synBczksswszmxx").empty());

  // 新.pdf is free but 新(1).pdf is taken. The first certificate gets the plain name and the second
  // skips to 新(2).pdf, so the existing file is not overwritten.
  std::ofstream(Output("新(1).pdf")) << "mine too";
  certificates->issueAnswers = {{true, {IssuedCertificate("1", kIssueSlip, 1), IssuedCertificate("2", kIssueSlip, 1)}, kIssueSlip, ""}};
  PickLayout("rbHbys");
  files.Choose(Output("新.pdf"));
  CloseReaderHint();
  view->GridClickCell(2, 0);
  // The merged layout first merges the slip's three rows for the request, then the detail lines of
  // each returned certificate.
  EXPECT_EQ(certificates->CallsOf("MergeWszmKj"), std::vector<std::string>{"MergeWszmKj|3"});
  ASSERT_EQ(world.opened.size(), 2u);
  EXPECT_EQ(world.opened[1], Output("新(2).pdf"));
  EXPECT_EQ(certificates->CallsOf("MergeWszmDy").size(), 2u);  // merged layout: detail lines merged too
}

TEST_F(WszmDyViewTest, AFailedGroupIsCountedAfterAReloadAndTheOtherGroupStillSigned) {
  Open();
  ListThreeRowSlip();
  certificates->maxCount = 2;
  // The limit of 2 set above must not be used when its query fails; the failure is reported and
  // the issue goes on ungrouped.
  certificates->failures["synGetWszmkjMxMaxCount"] = "无配置";
  certificates->issueAnswers = {{false, {}, "", "网络错误"}};
  world.Messages();
  PickLayout("rbFkys");
  files.Choose(Output("a.pdf"));
  view->GridClickCell(2, 0);
  // Without the maximum every row goes in one request, which failed; the slip is listed again.
  EXPECT_EQ(certificates->CallsOf("synBczksswszmxx").size(), 1u);
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{"查询税收完税证明（非印刷）开具最大明细条数失败，失败原因：\r\n无配置",
                                      "本次共开具1张，成功0张，失败1张，失败原因为：\r\n网络错误\r\n可重新发起开具请求。"}));
  EXPECT_TRUE(world.opened.empty());
  // The reload gets the same replies from the fake again, so all four rows are back and the slip
  // can be issued once more.
  EXPECT_EQ(view->Rows().size(), 4u);
}

TEST_F(WszmDyViewTest, WhenSealingFailsTheSummaryWarnsAndNoFileIsLeftBehind) {
  world.SetArea("45");
  Open();
  ListThreeRowSlip();
  // The issue itself succeeds and only the sealing fails, so the summary counts seals and sends
  // the clerk to the re-issue function, not to a second issue.
  certificates->issueAnswers = {{true, {IssuedCertificate("1", kIssueSlip, 1)}, kIssueSlip, ""}};
  world.Messages();
  PickLayout("rbFkys");
  files.Choose(Output("b.pdf"));
  view->GridClickCell(2, 0);
  ASSERT_EQ(seals->calls.size(), 1u);
  EXPECT_EQ(seals->calls[0].rfind("GetSealIdByNet|[\"14403050000\"", 0), 0u) << seals->calls[0];
  const std::vector<std::string> messages = world.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("本次共签章1张，成功0张，失败1张，失败原因为：\r\n", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("找不到对应的签章信息。\r\n请使用“税收完税证明（非印刷）补开”功能重新查询开具。"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Output("b.pdf")));
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(view->Rows().size(), 1u);  // issued at the gateway: the slip is gone all the same
}

TEST_F(WszmDyViewTest, AreaFortyFiveSealsWithTheGatewaysSeal) {
  world.SetArea("45");
  // With an id to return, the seal lookup succeeds here, unlike in the test before.
  seals->netSealId = "SEAL-45";
  // Without the title picture the sealed file is written as the seal service left it.
  std::filesystem::remove(world.SubAppFolder() + "Images/wszm_title.jpg");
  Open();
  ListThreeRowSlip();
  certificates->issueAnswers = {{true, {IssuedCertificate("1", kIssueSlip, 1)}, kIssueSlip, ""}};
  PickLayout("rbFkys");
  files.Choose(Output("c.pdf"));
  CloseReaderHint();
  view->GridClickCell(2, 0);
  // The last call is checked because the lookup of the seal's id comes before it.
  EXPECT_EQ(seals->calls.back(), "synGxDzqz|10114403000046211548|SEAL-45|100x100");
  std::ifstream written(Output("c.pdf"));
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("% sealed at 税务机关（盖章）"), std::string::npos);
}

TEST_F(WszmDyViewTest, Area4403PrintsTheSealPictureTitleAndAQrCodeThatReadsBack) {
  world.syspzxx->xtcs["WSZMCY_URL"] = "https://cy.example/wszm";
  seals->picture = testing::kSealPng;
  Open();
  ListThreeRowSlip();
  certificates->issueAnswers = {{true, {IssuedCertificate("3440362409000012", kIssueSlip, 2)}, kIssueSlip, ""}};
  PickLayout("rbFkys");
  files.Choose(Output("d.pdf"));
  CloseReaderHint();
  view->GridClickCell(2, 0);
  ASSERT_TRUE(std::filesystem::exists(Output("d.pdf")));
  for (const auto& call : seals->calls) EXPECT_EQ(call.find("dzqz"), std::string::npos) << call;
  // Seal picture, QR code and title picture.
  EXPECT_EQ(PdfImageCount(Output("d.pdf")), 3);
  const std::string png = world.services.folder.Path() + "/d";
  // With -singlefile the image is named after the given path plus ".png", with no page number. The
  // test needs pdftoppm and zbarimg on the machine.
  rtl::testing::RunCommand("pdftoppm -r 300 -png -singlefile " + rtl::testing::ShellQuote(Output("d.pdf")) + " " +
                           rtl::testing::ShellQuote(png));
  const auto read = rtl::testing::RunCommand("(zbarimg --raw -q " + rtl::testing::ShellQuote(png + ".png") + " 2>/dev/null)");
  // The amount is "1,234.50" in the certificate but "1234.50" here: the fields are separated by
  // commas, so a grouping comma would split it in two.
  EXPECT_EQ(read.output, "https://cy.example/wszm,440300,3440362409000012,91440300MA5TEST01X,1234.50,null\n");
}

TEST_F(WszmDyViewTest, Region37IsPrintedByTheGatewayAtTheSlipsCollectingOffice) {
  world.SetArea("37");
  // The office used for signing comes from this lookup by slip, not from the row's own office
  // 14403050000.
  certificates->offices = {{{"dzsphm", kIssueSlip}, {"zsswjgmc", "国家税务总局济南市税务局"}, {"zsswjgdm", "13701000000"}}};
  Open();
  EXPECT_EQ(view->Grid()->ColWidths(9), 0);
  ListThreeRowSlip();
  certificates->issueAnswers = {{true, {IssuedCertificate("1", kIssueSlip, 1), IssuedCertificate("2", kIssueSlip, 1)}, kIssueSlip, ""}};
  files.Choose(Output("e.pdf"));
  CloseReaderHint();
  view->GridClickCell(2, 0);  // no layout dialog in region 37
  EXPECT_EQ(certificates->CallsOf("queryZsswjgdms"),
            std::vector<std::string>{std::string("queryZsswjgdms|10114403000046211548|") + kIssueSlip});
  // One signing call for each certificate; the last field is its serial, 1 and then 2.
  EXPECT_EQ(certificates->CallsOf("synSdwszmdyDzqz"),
            (std::vector<std::string>{
                std::string("synSdwszmdyDzqz|10114403000046211548|") + kIssueSlip + "|13701000000|国家税务总局济南市税务局|1|1",
                std::string("synSdwszmdyDzqz|10114403000046211548|") + kIssueSlip + "|13701000000|国家税务总局济南市税务局|1|2"}));
  EXPECT_EQ(world.opened.size(), 2u);
  // The gateway's PDF as it came: no title picture drawn on it.
  std::ifstream written(Output("e.pdf"));
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  // The whole content is compared, so a single byte added to the gateway's file would fail the
  // test.
  EXPECT_EQ(bytes, "%PDF-1.4\n% sealed by the gateway\n");
}

TEST_F(WszmDyViewTest, Region37WithoutACollectingOfficeSignsNothing) {
  world.SetArea("37");
  // The lookup succeeds but finds no office. The certificate has already been issued by then, so
  // both messages point to the re-issue function.
  certificates->offices = nlohmann::json::array();
  Open();
  ListThreeRowSlip();
  certificates->issueAnswers = {{true, {IssuedCertificate("1", kIssueSlip, 1)}, kIssueSlip, ""}};
  world.Messages();
  files.Choose(Output("f.pdf"));
  view->GridClickCell(2, 0);
  EXPECT_TRUE(certificates->CallsOf("synSdwszmdyDzqz").empty());
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{
                "开具失败，失败原因：未查询到征收税务机关！\r\n请使用“税收完税证明（非印刷）补开”功能重新查询开具。",
                "本次共签章1张，成功0张，失败1张，失败原因为：\r\n请使用“税收完税证明（非印刷）补开”功能重新查询开具。"}));
}

}  // namespace
}  // namespace velquor
