// The occupational-annuity notice view: the conditions checked before the query, the rows with their
// amounts, the query's failures, and printing through the preview (the spooled PDF read by pdftotext),
// with the template missing, malformed or lacking some of its objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_sx_zynjjktzd.h"
#include "report/preview_form.h"
#include "report/report_printer.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/control.h"
#include "vcl/kernel/virtual_keys.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/payment/annuity_notice/annuity_notice_view.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// The view's template with forward slashes, used to write the file and as it appears in the view's
// messages.
constexpr char kAnnuityTemplateFile[] = "Templates/print/山西省机关事业单位职业年金缴款通知单.fr3";

nlohmann::json AnnuityNotice(const std::string& number, const std::string& dwyjje, const std::string& gryjje) {
  return {{"tzdbh", number},    {"nsrsbh", "12140000MB1234567X"}, {"dwmc", "山西省测试事业单位"},
          {"dwbh", "14000012345"}, {"fkssq", "2026-11"},         {"jfrs", "12"},
          {"dwjfjsze", "120000"}, {"grjfjsze", "abc"},           {"dwyjje", dwyjje},
          {"gryjje", gryjje},    {"znj", ""},                    {"bqyjbj", "1e20"},
          {"bqyjje", "9876.5"},  {"gjhkhh", "中国建设银行太原分行"}, {"gjhhm", "山西省职业年金中心"},
          {"gjhzh", "14050100000000001"}};
}

// The notice and company services are scripted, and printing goes to a spool folder of the test's
// own, so the tests can read back what was printed.
class AnnuityNoticeViewTest : public ::testing::Test {
protected:
  AnnuityNoticeViewTest() {
    RegisterViewClass(&TFrmSxZynjjktzd::StaticClass(), ViewId(kAnnuityNoticesMenuCode));
    world.services.library->Register(host::ISxZynjjktzdService::IID, notices.Get());
    world.services.library->Register(host::ICompanyService::IID, companyService.Get());
    // Comes after both registrations, so that the view's accessors find the scripted services.
    common::ReleaseServiceAccessors();
    // Two units, which with the prompt make three entries in the view's list.
    companyService->Script().Load({{"GetDwbhStrings", {{"out", {{"list", {"14000012345", "14000012346"}}}}}}},
                                  "companyService", {});
    // The default printer is shared by the whole process. Its jobs are cleared before and after
    // each test, and the destructor restores its folder.
    report::ReportPrinter::Default().SetSpoolFolder(world.services.folder.Path() + "/Spool");
    report::ReportPrinter::Default().ClearJobs();
  }
  ~AnnuityNoticeViewTest() override {
    if (view != nullptr) view->Free();
    report::ReportPrinter::Default().SetSpoolFolder(previousSpool);
    report::ReportPrinter::Default().ClearJobs();
    common::FinalizeHostProtocol();
  }

  // No waiting is needed here, since showing this view starts no query.
  void Open() {
    view = testing::MenuView<TFrmSxZynjjktzd>(kAnnuityNoticesMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
  }
  // Scripts the service's answer and has to be called before the query it is meant for.
  void Answer(const nlohmann::json& step) { notices->Script().Load({{"QueryZynjjktzd", step}}, "sxZynjjktzdService", {}); }
  void QueryFirstUnit() {
    // Index 0 is the prompt, so 1 is the first unit, 14000012345.
    view->cbbDwbh->SetItemIndex(1);
    view->btnQueryClick(nullptr);
  }
  void WriteTemplate(const std::string& text) {
    const std::string path = world.SubAppFolder() + kAnnuityTemplateFile;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the view reads it.
    std::ofstream(path) << text;
  }
  // Installs the template from the source tree in place of any written earlier in the test.
  void InstallTemplate() {
    std::filesystem::create_directories(world.SubAppFolder() + "Templates/print");
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/" + kAnnuityTemplateFile,
                               world.SubAppFolder() + kAnnuityTemplateFile,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Prints the row from the preview and answers the spooled PDF's text ("" when nothing was previewed).
  std::string PrintRow(int row) {
    // Stays false when the view warns and opens no preview. The handler may refer to it because
    // the preview runs and closes within GridClickCell.
    bool previewed = false;
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& preview = dynamic_cast<report::TfrxPreviewForm&>(form);
      previewed = true;
      for (const char* hidden : {"OpenB", "SaveB"}) {
        auto* button = dynamic_cast<vcl::TControl*>(preview.FindComponent(hidden));
        // A button removed from the preview may be absent or merely invisible; either is accepted.
        EXPECT_TRUE(button == nullptr || !button->Visible()) << hidden;
      }
      world.driver.Click(preview, "PrintB");
      form.Close();
    });
    view->GridClickCell(nullptr, row, 0);
    const auto jobs = report::ReportPrinter::Default().Jobs();
    // The flag keeps a job left by an earlier print from being taken for this one; the newest job
    // is the last in the list.
    return previewed && !jobs.empty() ? testing::PdfText(jobs.back().SpoolFile) : "";
  }

  testing::PaymentWorld world;
  // Initialized before the constructor's body runs, so it holds the folder from before the test
  // changed it.
  const std::string previousSpool = report::ReportPrinter::Default().SpoolFolder();
  rtl::ComPtr<host::ScriptedSxZynjjktzd> notices = rtl::MakeCom<host::ScriptedSxZynjjktzd>(world.journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(world.journal);
  TFrmSxZynjjktzd* view = nullptr;
};

TEST_F(AnnuityNoticeViewTest, ConditionsAreCheckedFirstAndRowsShowAmountsOfTextsThatAreNoNumbersAsZero) {
  Open();
  ASSERT_EQ(view->cbbDwbh->Items().Count(), 3);
  EXPECT_EQ(view->cbbDwbh->Text(), "请选择");
  EXPECT_EQ(view->dtFkssq->Text(), rtl::FormatDateTime("yyyy-mm", rtl::Now()));
  // The first click has no unit, the second a unit but no month. Each gives its own warning, and
  // neither reaches the service.
  view->btnQueryClick(nullptr);
  view->cbbDwbh->SetItemIndex(2);
  view->dtFkssq->SetText("");
  view->btnQueryClick(nullptr);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请选择单位编号。", "请选择费款所属期。"}));
  EXPECT_TRUE(world.journal->CallsOf("ISxZynjjktzdService.QueryZynjjktzd").empty());

  view->dtFkssq->SetText("2026-11");
  Answer({{"out", {{"notices", {AnnuityNotice("TZ001", "1234.5", "")}}}}});
  view->btnQueryClick(nullptr);
  const auto calls = world.journal->CallsOf("ISxZynjjktzdService.QueryZynjjktzd");
  ASSERT_EQ(calls.size(), 1u);
  // The taxpayer's number, the unit at index 2 and the month as typed.
  EXPECT_EQ(calls[0].arguments, nlohmann::json({"10114403000046211548", "14000012346", "2026-11"}));
  grid::TAdvStringGrid& grid = *view->Grid();
  ASSERT_EQ(grid.RowCount(), 2);
  // The height is checked as well, because a hidden row would hold the same texts.
  EXPECT_GT(grid.RowHeights(1), 0);
  // The zeros are "abc" in column 7, the empty share passed above in 9, the empty znj in 10 and
  // "1e20" in 11.
  const std::vector<std::string> cells = {"打印", "12140000MB1234567X", "山西省测试事业单位", "14000012345", "2026-11",
                                          "12", "120,000.00", "0.00", "1,234.50", "0.00", "0.00", "0.00",
                                          "9,876.50", "中国建设银行太原分行", "山西省职业年金中心", "14050100000000001"};
  for (int col = 0; col < 16; ++col) EXPECT_EQ(grid.Cells(col, 1), cells[static_cast<size_t>(col)]) << col;
  EXPECT_TRUE(world.Messages().empty());
}

TEST_F(AnnuityNoticeViewTest, AnEmptyAnswerShowsNoRowsAndFailuresAreWarnedWithTheirReason) {
  Open();
  // Fills a row first, so that the empty answer below has something to clear.
  Answer({{"out", {{"notices", {AnnuityNotice("TZ001", "1", "1")}}}}});
  QueryFirstUnit();
  Answer({{"out", {{"notices", nlohmann::json::array()}}}});
  QueryFirstUnit();
  // One notice and none both give two rows, so only the height and the cleared text tell them
  // apart.
  EXPECT_EQ(view->Grid()->RowCount(), 2);
  EXPECT_EQ(view->Grid()->RowHeights(1), 0);
  EXPECT_EQ(view->Grid()->Cells(1, 1), "");
  EXPECT_TRUE(world.Messages().empty());
  Answer({{"result", false}, {"error", "查询超时(10042)"}});
  QueryFirstUnit();
  Answer({{"result", false}, {"error", "单位编号不存在"}});
  QueryFirstUnit();
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{"查询超时(10042)", "通知单查询失败，失败原因：单位编号不存在"}));
  // The view is disabled during a query and must be usable again after a failed one.
  EXPECT_TRUE(view->Enabled());
}

TEST_F(AnnuityNoticeViewTest, PrintingFillsTheNoticeWithItsNumberAndTheSumThreeTimesAndInCapitals) {
  Open();
  Answer({{"out", {{"notices", {AnnuityNotice("TZ001", "1000", "234.5"), AnnuityNotice("TZ002", "1", "2")}}}}});
  QueryFirstUnit();
  // No template is installed yet: nothing is previewed, and the warning names the full path.
  EXPECT_EQ(PrintRow(1), "");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"缺少文件：" + world.SubAppFolder() + kAnnuityTemplateFile});

  InstallTemplate();
  const std::string text = PrintRow(1);
  EXPECT_NE(text.find("编号：TZ001"), std::string::npos) << text;
  EXPECT_NE(text.find("壹仟贰佰叁拾肆元伍角"), std::string::npos) << text;
  size_t sums = 0;
  // 1000 and 234.5 make 1,234.50, which the total's three objects print; neither share alone reads
  // so.
  for (size_t at = text.find("1,234.50"); at != std::string::npos; at = text.find("1,234.50", at + 1)) ++sums;
  EXPECT_EQ(sums, 3u) << text;
  EXPECT_NE(text.find("9,876.50"), std::string::npos) << text;  // bqyjje printed apart
  // Only the clicked row's notice is printed.
  EXPECT_EQ(text.find("TZ002"), std::string::npos);
  EXPECT_TRUE(world.Messages().empty());
  // The grid was disabled for the printing and has to accept clicks again.
  EXPECT_TRUE(view->Grid()->Enabled());
}

TEST_F(AnnuityNoticeViewTest, ATemplateLackingObjectsPrintsTheOthersAndAMalformedOneIsNamed) {
  Open();
  Answer({{"out", {{"notices", {AnnuityNotice("TZ009", "10", "20")}}}}});
  QueryFirstUnit();
  // This template has only two of the objects the notice has texts for; the others are passed over
  // without a warning.
  WriteTemplate(R"(<report><page name="Page1" width="210" height="100" margin="10">
    <band kind="ReportTitle" name="Title" height="80">
      <memo name="tzdbh" left="0" top="0" width="300" height="20"></memo>
      <memo name="dxhjje" left="0" top="30" width="300" height="20"></memo>
    </band></page></report>)");
  const std::string text = PrintRow(1);
  EXPECT_NE(text.find("编号：TZ009"), std::string::npos) << text;
  // The capitals are those of 10 and 20 added up.
  EXPECT_NE(text.find("叁拾元整"), std::string::npos) << text;
  EXPECT_TRUE(world.Messages().empty());

  // The file exists but breaks off inside a tag, so loading it fails and no preview opens.
  WriteTemplate("<report><page");
  EXPECT_EQ(PrintRow(1), "");
  EXPECT_EQ(world.Messages(),
            std::vector<std::string>{"加载" + world.SubAppFolder() + kAnnuityTemplateFile + "异常。"});
}

TEST_F(AnnuityNoticeViewTest, TheFirstDataCellIsSelectedAndThePrintLinkNeverIs) {
  Open();
  Answer({{"out", {{"notices", {AnnuityNotice("TZ001", "1", "2"), AnnuityNotice("TZ002", "3", "4")}}}}});
  QueryFirstUnit();
  grid::TAdvStringGrid& grid = *view->Grid();
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 1));
  // ClickCell takes the column before the row, the reverse of GridClickCell.
  world.driver.ClickCell(*view, "grdTzd", 3, 2);
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
  // A click on "打印" prints (the template is missing here) and leaves the selection where it was.
  world.driver.ClickCell(*view, "grdTzd", 0, 1);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"缺少文件：" + world.SubAppFolder() + kAnnuityTemplateFile});
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
  EXPECT_FALSE(grid.IsSelected(0, 1));
  // From column 1 the left arrow would lead to the link column; the selection has to stay, so the
  // keyboard is refused like the mouse.
  world.driver.ClickCell(*view, "grdTzd", 1, 2);
  world.driver.PressKey(*view, "grdTzd", vcl::VK_LEFT);
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 2));
}

}  // namespace
}  // namespace velquor
