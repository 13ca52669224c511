// The payable-fee query: the first load (the component's result kept, or a query of the last two months),
// the span checks and failure texts of a search, the filters every record passes (registration keys,
// choices, the HR-assessed variant's sources), the cell texts page by page, and the export into a new
// copy of the workbook.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/host_protocol.h"
#include "common/intf/seal_service_intf.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_fee_info_query.h"
#include "host/scripted/scripted_home_host.h"
#include "office/sheet.h"
#include "office/xls_workbook.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/label.h"
#include "vcl/data/client_data_set.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/fee_info_query_accessor.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/yjxx/yjxx_view.h"
#include "win/shell.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fixture registers units as unit and agency joined by an underscore, such as
// "DW001_14403050000". Records whose pair is not registered are dropped by the view.
constexpr char kYjxxUnitA[] = "DW001";
constexpr char kYjxxUnitB[] = "DW002";
// The same digits serve as the agency code here and as the Nanshan tax office below; the two fill
// different fields of a record.
constexpr char kYjxxAgency[] = "14403050000";
// Tax offices of the demo's office table.
constexpr char kYjxxNanshan[] = "14403050000";
constexpr char kYjxxFutian[] = "14403040000";
constexpr char kYjxxNanshanName[] = "国家税务总局深圳市南山区税务局";
constexpr char kYjxxFutianName[] = "国家税务总局深圳市福田区税务局";

// One payable record of December 2026.
json YjxxRecord(const std::string& unit, const std::string& sjly, const json& jfje, const std::string& sjclzt = "02",
                const std::string& office = "14403050000") {
  // Some fields are unusable on purpose: "NULL" and "null" must show as empty cells, and the base
  // "abc" must show as 0.00. The cell test relies on these values, so change them together with
  // it.
  return {{"hdscrq", "2026-12-02"}, {"zjyxrq", "NULL"},      {"sjclzt", sjclzt},     {"sjly", sjly},
          {"sbsx", "null"},         {"jfrs", "3"},           {"jfgzze", "15000.5"},  {"jfjs", "abc"},
          {"jfbl", "0.16"},         {"jfje", jfje},          {"fkssqq", "2026-12-01"}, {"fkssqz", "2026-12-31"},
          {"zsxmDm", "10201"},      {"zspmDm", "102010001"}, {"zszmDm", ""},         {"sbjbjgDm", kYjxxAgency},
          {"dwsbbm", unit},         {"zgswjgDm", office}, {"zjtzlsh", "null"}, {"sbwylsh", "SB" + unit}};
}

// Seals as the test's seal service does, except that the sealing of one notice (counted from 1) fails.
class YjxxFailingSeals : public testing::FakeSealService {
public:
  // Counts each sealing and fails the chosen one before the fake service sees it, so a failed
  // sealing leaves no entry in the fake's calls.
  bool synDzjkgz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, std::string& error, host::IProgressView* progress, int32_t span) override {
    if (++sealings == failingSealing) {
      error = "签章服务异常";
      return false;
    }
    return FakeSealService::synDzjkgz(djxh, file, keyWord, sealId, error, progress, span);
  }
  int sealings = 0;
  // At 0 no sealing fails, since the count is already 1 at the first call.
  int failingSealing = 0;
};

// Reads the text of a PDF through the pdftotext tool, which writes to standard output because of
// the final "-". The -layout option keeps a label and its amount on one line, which the searches
// for totals need. The path stands in single quotes, so it must not contain one. If the pipe
// cannot be opened the text is empty.
std::string YjxxPdfText(const std::string& path) {
  const std::string command = "pdftotext -layout '" + path + "' -";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
    pclose(pipe);
  }
  return text;
}

// Opens the real view against scripted services, a virtual clock and prepared file dialog answers.
// A test usually sets the records, calls Open, then Search, and compares the grid, the messages
// and the recorded calls.
class YjxxViewTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  YjxxViewTest() {
    // One class serves both menu codes; opened under the HR code it becomes the variant for
    // assessed fees, with its own sources and the notice download.
    RegisterViewClass(&TFrmSbfYjxxcx::StaticClass(), ViewId(kYjxxMenuCode));
    RegisterViewClass(&TFrmSbfYjxxcx::StaticClass(), ViewId(kYjxxHrMenuCode));
    services.library->Register(host::IFeeInfoQueryService::IID, fees.Get());
    services.library->Register(host::ICompanyUnitFacts::IID, home.company.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::ISealService::IID, seals.Get());
    // An area other than "31", so notices are not sealed unless a test changes the area.
    services.host.platform->SetAreaCode("4403");
    company->SetKjywrbm("91440300MA5TEST01X");
    company->SetKjywrmc("深圳市测试科技有限公司");
    // Files are not really opened: the path is recorded with the virtual time, which lets a test
    // measure the pause between two openings.
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.emplace_back(request.target, clock.Elapsed());
      return true;
    });
    // Both units are registered by default, so a test about other filters does not lose records to
    // this one.
    Registered({std::string(kYjxxUnitA) + "_" + kYjxxAgency, std::string(kYjxxUnitB) + "_" + kYjxxAgency});
  }
  ~YjxxViewTest() override {
    // The view goes first, while the services it uses still exist. The opener holds a pointer to
    // this fixture and must be removed before the fixture is gone.
    if (view != nullptr) view->Free();
    win::SetShellOpener(nullptr);
    common::ReleaseServiceAccessors();
    common::FinalizeHostProtocol();
  }

  // Scripts the answer to the question which unit and agency pairs are registered. The test that
  // narrows it does so before opening the view.
  void Registered(const std::vector<std::string>& keys) {
    home.company->Script().Load(json{{"GetRegistrationKeys", {{"out", {{"codes", keys}}}}}}, "companyUnitFacts", {});
  }
  // Opens the view of that menu code and lets its first load run.
  void Open(const char* menuCode = kYjxxMenuCode, const std::string& params = "") {
    view = testing::MenuView<TFrmSbfYjxxcx>(menuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    // The first load starts by itself after the view is shown, so the wait ends when the component
    // has been asked for the result it holds.
    ASSERT_TRUE(driver.WaitUntil([&] { return !Calls("GetYjxx").empty(); }, 5000));
    // Drops the calls and messages of the first load, so that a test sees those of its own steps.
    // A test about the first load itself has to open the view another way.
    journal->Clear();
    services.TakeMessages();
  }
  void OpenHr() { Open(kYjxxHrMenuCode, "funccode=m7300-01-06-09-01;"); }
  // Writes the months into the date fields as text and calls the handler directly, so the result
  // is ready when this returns.
  void Search(const std::string& first, const std::string& last) {
    view->dtSsqq->SetText(first);
    view->dtSsqz->SetText(last);
    view->btnSearchClick(nullptr);
  }
  // Gives the arguments of each recorded call in call order. A query of two months appears as
  // ["2026-11","2026-12",0,0].
  std::vector<json> Calls(const std::string& operation) const {
    std::vector<json> calls;
    for (const auto& call : journal->CallsOf("IFeeInfoQueryService." + operation)) calls.push_back(call.arguments);
    return calls;
  }
  std::vector<std::string> Column(int col) const { return testing::GridColumnTexts(*view->Grid(), col); }
  std::string Scratch(const std::string& name) const { return services.folder.Path() + "/" + name; }
  // Copies the real template to where the view looks for it. The copy throws if the file is
  // already there, so call this once per test; the same holds for the notice template.
  void InstallExportTemplate() {
    const fs::path folder = services.folder.Path() + "/M7/Templates/Export";
    fs::create_directories(folder);
    fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/社保费应缴信息.xls", folder / "社保费应缴信息.xls");
  }

  // 15 December 2026, 09:36, as 0.4 of a day is 9.6 hours. The last two months are therefore
  // 2026-11 and 2026-12, which the expected queries and file names spell out. The clock must be
  // declared before the scope that installs it.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock{clock};
  rtl::ComPtr<host::ScriptedFeeInfoQuery> fees = rtl::MakeCom<host::ScriptedFeeInfoQuery>(journal);
  host::ScriptedHomeHost& home = host::MakeHomeHost(journal);
  void InstallNoticeTemplate() {
    const fs::path folder = services.folder.Path() + "/M7/Templates/print";
    fs::create_directories(folder);
    fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/print/社保保险费缴纳通知书.fr3",
                  folder / "社保保险费缴纳通知书.fr3");
  }
  // Downloads the notices of the HR view's records under the base name, answering the reader hint.
  void DownloadNotices(const json& records, const std::string& base) {
    fees->Records() = records;
    OpenHr();
    Search("2026-12", "2026-12");
    files.Choose(base);
    // Set before the click, because the hint is modal and the download does not return until it is
    // answered. The flag tells a test whether the hint came up at all.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      hinted = true;
      driver.Click(form, "pnlBackground.pnl_Bottom.btnOk");
    });
    view->btnExportShbxfjntzsClick(nullptr);
  }
  std::vector<std::string> OpenedFiles() const {
    std::vector<std::string> files;
    for (const auto& [path, at] : opened) files.push_back(path);
    return files;
  }

  rtl::ComPtr<testing::FakeDiffer> differ = rtl::MakeCom<testing::FakeDiffer>();
  rtl::ComPtr<YjxxFailingSeals> seals = rtl::MakeCom<YjxxFailingSeals>();
  // Each opened path with the virtual milliseconds at which it was opened.
  std::vector<std::pair<std::string, uint64_t>> opened;
  bool hinted = false;
  vcl::driver::TFileDialogAnswers files;
  // Freed by the destructor. A test that frees the view itself must set this to null, or it would
  // be freed twice.
  TFrmSbfYjxxcx* view = nullptr;
};

TEST_F(YjxxViewTest, TheFirstLoadQueriesTheLastTwoMonthsSilentlyWhenTheComponentHoldsNothing) {
  // The query fails with a text that the same view would report after a search; here it must stay
  // quiet.
  fees->Script().SetSteps("QueryYjxx", {host::ScriptStep{json(false), json::object(), "30001 无数据"}});
  // Opened without the Open helper, which would clear the very calls and messages checked below.
  intptr_t handle = InternalViewCenter(nullptr, kYjxxMenuCode, "");
  view = dynamic_cast<TFrmSbfYjxxcx*>(vcl::FindControl(static_cast<win::HWND>(handle)));
  ASSERT_NE(view, nullptr);
  view->Show();
  ASSERT_TRUE(driver.WaitUntil([&] { return !Calls("QueryYjxx").empty(); }, 5000));
  // The clock stands in December 2026, so the span runs from November to December.
  EXPECT_EQ(Calls("QueryYjxx")[0], json({"2026-11", "2026-12", 0, 0}));
  EXPECT_TRUE(services.TakeMessages().empty());
  EXPECT_FALSE(view->btnExport->Enabled());
  // The title row alone.
  EXPECT_EQ(view->Grid()->RowCount(), 1);
}

TEST_F(YjxxViewTest, AResultTheComponentHoldsIsShownWithoutAQueryAndNamesTheExportByTheLastTwoMonths) {
  fees->Current() = json::array({YjxxRecord(kYjxxUnitA, "01", "10"), YjxxRecord(kYjxxUnitB, "02", "20")});
  // The record's period begins in January 2025, yet the proposed file name has to start with
  // 2026-11: the name comes from the last two months, not from the records.
  fees->Current()[0]["fkssqq"] = "2025-01-01";
  InstallExportTemplate();
  Open();
  EXPECT_TRUE(Calls("QueryYjxx").empty());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_EQ(Column(17), (std::vector<std::string>{kYjxxUnitA, kYjxxUnitB}));
  // Cancelling ends the export after the dialog has been asked, which is enough to read the
  // proposed name.
  files.Cancel();
  view->btnExportClick(nullptr);
  ASSERT_EQ(files.Asked().size(), 1u);
  EXPECT_EQ(files.Asked()[0].fileName, "2026-11至2026-12_社保费应缴信息.xls");
}

TEST_F(YjxxViewTest, TheSpanIsCheckedBeforeAnyQuery) {
  Open();
  // Both end months count: 2023-01 to 2024-01 is 13 months and is refused, while 2023-01 to
  // 2023-12, searched further down, is 12 and passes.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"", "2023-12", "请选择费款所属期起。"},
      {"2023-01", "", "请选择费款所属期止。"},
      {"2024-01", "2023-12", "费款所属期起不能大于费款所属期止。"},
      {"2023-01", "2024-01", "费款所属期到止不能超过12个月。"},
      {"2022-06", "2024-01", "费款所属期到止不能超过12个月。"},
  };
  for (const auto& [first, last, warning] : cases) {
    Search(first, last);
    EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{warning}) << first << ".." << last;
  }
  // A refused span must stop before the component is called.
  EXPECT_TRUE(Calls("QueryYjxx").empty());
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10")});
  fees->Records()[0]["fkssqq"] = "2023-12-01";
  Search("2023-01", "2023-12");
  EXPECT_EQ(Calls("QueryYjxx"), std::vector<json>{json({"2023-01", "2023-12", 0, 0})});
  EXPECT_TRUE(services.TakeMessages().empty());
  EXPECT_EQ(view->SpanFirst(), "2023-01");
  EXPECT_EQ(view->SpanLast(), "2023-12");
}

// A month whose year or month is not a whole number is refused, never read by its leading digits: "2024-1x"
// is not January, so it neither passes nor fails the twelve-month test.
TEST_F(YjxxViewTest, AMonthThatIsNoNumberIsRefusedNotReadByItsLeadingDigits) {
  // The faulty part is in turn the last month, the last year and the first month.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2023-01", "2024-1x"}, {"2023-01", "202x-01"}, {"2023-0x", "2023-12"}};
  for (const auto& [first, last] : cases) {
    EXPECT_THROW(YjxxSpanWarning(first, last), rtl::EConvertError) << first << ".." << last;
  }
}

TEST_F(YjxxViewTest, AFailedQueryShowsItsTextAndLeavesTheResultEmpty) {
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10")});
  Open();
  Search("2026-12", "2026-12");
  // Starts from one shown record, so that the emptying after each failure can be seen.
  ASSERT_EQ(view->Grid()->RowCount(), 2);
  // The number inside a longer text does not trigger the replacement: the first text is shown as
  // it came, "E30001" becomes the notice that nothing was found, and a text without a number gets
  // the general prefix.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"10042 30001 超时", "10042 30001 超时"},
      {"E30001", "未查到有效的单位应缴信息。"},
      {"网络中断", "单位社保费应缴信息查询失败：网络中断"},
  };
  for (const auto& [componentText, shown] : cases) {
    fees->Script().SetSteps("QueryYjxx", {host::ScriptStep{json(false), json::object(), componentText}});
    Search("2026-12", "2026-12");
    EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{shown});
    EXPECT_EQ(view->Grid()->RowCount(), 1);
    EXPECT_FALSE(view->btnExport->Enabled());
    EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  }
}

TEST_F(YjxxViewTest, OnlyRegisteredUnitsShowAndTheHrVariantKeepsItsOwnSources) {
  Registered({std::string(kYjxxUnitA) + "_" + kYjxxAgency});
  // Unit B is not registered, so its 20 is dropped in both variants. Unit A has one record from
  // each of the sources "01", "02" and "03".
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10"), YjxxRecord(kYjxxUnitB, "02", "20"),
                                 YjxxRecord(kYjxxUnitA, "02", "30"), YjxxRecord(kYjxxUnitA, "03", "40")});
  Open();
  EXPECT_FALSE(view->HrAssessed());
  EXPECT_FALSE(view->btnExportShbxfjntzs->Visible());
  Search("2026-12", "2026-12");
  EXPECT_EQ(Column(10), (std::vector<std::string>{"10.00", "30.00", "40.00"}));
  EXPECT_EQ(view->Grid()->ColWidths(18), 180);

  view->Free();
  // Cleared because OpenHr sets it again and the destructor would otherwise free the old view
  // twice.
  view = nullptr;
  OpenHr();
  EXPECT_TRUE(view->HrAssessed());
  EXPECT_TRUE(view->btnExportShbxfjntzs->Visible());
  EXPECT_FALSE(view->cbbSbjbjg->Visible());
  EXPECT_EQ(view->Grid()->ColWidths(18), 0);
  Search("2026-12", "2026-12");
  // The HR variant also drops source "01", which removes the 10.
  EXPECT_EQ(Column(10), (std::vector<std::string>{"30.00", "40.00"}));
  EXPECT_EQ(Column(4), (std::vector<std::string>{"特殊缴费", "征集信息"}));
  EXPECT_TRUE(view->btnExportShbxfjntzs->Enabled());
  // The picture is for looking at; no expectation reads it.
  vcl::RenderToPng(*view, M7_BIN_DIR "/yjxx_hr.png");

  // The query itself succeeds, but its one record has source "01", so nothing is left for the HR
  // variant and it has to say so.
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10")});
  Search("2026-12", "2026-12");
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"未查询到人社核定应缴信息"});
  EXPECT_FALSE(view->btnExportShbxfjntzs->Enabled());
}

TEST_F(YjxxViewTest, ChoicesNarrowTheRecordsAndAnIncompleteInsuranceTypeDoesNotFilter) {
  // The records differ in unit, status and, from the next line, levy item, so each choice picks
  // out a different set: status "02" keeps 20 and 30, unit DW001 keeps 10 and 30, and both
  // together keep 30.
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10", "00"), YjxxRecord(kYjxxUnitB, "01", "20", "02"),
                                 YjxxRecord(kYjxxUnitA, "01", "30", "02")});
  fees->Records()[2]["zsxmDm"] = "10202";
  Open();
  Search("2026-12", "2026-12");
  // Filters again without a new query. A later case gets back records an earlier one had dropped,
  // so filtering has to start from the full result.
  const auto amountsFor = [&](const YjxxChoices& choices) {
    view->FilterRecords(choices);
    std::vector<std::string> amounts;
    for (const json& record : view->Shown()) amounts.push_back(record["jfje"].get<std::string>());
    return amounts;
  };
  // Units are compared with case, so "dw001" matches nothing. An insurance type needs both its
  // name and its value; with one of them empty, the three records all pass.
  const std::vector<std::pair<YjxxChoices, std::vector<std::string>>> cases = {
      {YjxxChoices{}, {"10", "20", "30"}},
      {YjxxChoices{.unit = kYjxxUnitA}, {"10", "30"}},
      {YjxxChoices{.unit = "dw001"}, {}},
      {YjxxChoices{.agency = "14403050000"}, {"10", "20", "30"}},
      {YjxxChoices{.agency = "14403060000"}, {}},
      {YjxxChoices{.status = "02"}, {"20", "30"}},
      {YjxxChoices{.levyItem = "10202"}, {"30"}},
      {YjxxChoices{.unit = kYjxxUnitA, .status = "02"}, {"30"}},
      {YjxxChoices{.typeName = "01", .typeValue = ""}, {"10", "20", "30"}},
      {YjxxChoices{.typeName = "", .typeValue = "02"}, {"10", "20", "30"}},
  };
  for (const auto& [choices, amounts] : cases) {
    EXPECT_EQ(amountsFor(choices), amounts) << choices.unit << "|" << choices.agency << "|" << choices.status;
  }
  // A filter that leaves nothing also disables the export.
  view->FilterRecords(YjxxChoices{.unit = "none"});
  EXPECT_FALSE(view->btnExport->Enabled());
}

TEST_F(YjxxViewTest, CellsShowTheirTextsAndEveryPageNumbersFromOne) {
  json records = json::array();
  // Sixty records fill one page and part of a second. Their amounts run from 1000.5 to 60000.5, so
  // an amount tells which record a row shows.
  for (int n = 1; n <= 60; ++n) records.push_back(YjxxRecord(kYjxxUnitA, "01", std::to_string(n * 1000) + ".5"));
  // The first record gets an unreadable rate and amount, which must show as 0% and 0.00; the
  // second keeps 0.16 and shows 16%.
  records[0]["jfbl"] = "x";
  records[0]["jfje"] = "abc";
  fees->Records() = records;
  Open();
  Search("2026-12", "2026-12");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共60条记录");
  // Each entry holds the column, the expected text and the caption, so a moved column shows up by
  // its caption as well as by its value.
  const std::vector<std::tuple<int, std::string, std::string>> firstRow = {
      {0, "1", "序号"},          {1, "2026-12-02", "核定生成日期"}, {2, "", "征集有效日期"},
      {3, "申报成功", "数据处理状态"}, {4, "税务生成", "数据来源"},   {6, "3", "缴费人数"},
      {7, "15,000.50", "缴费工资合计"}, {8, "0.00", "缴费基数合计"}, {9, "0%", "费率"},
      {10, "0.00", "应缴费额"},   {11, "2026-12-01", "费款所属期起"}, {20, "", "征集通知流水号"},
      {21, "SBDW001", "社保流水号"}};
  for (const auto& [col, text, caption] : firstRow) {
    EXPECT_EQ(view->Grid()->Cells(col, 0), caption);
    EXPECT_EQ(view->Grid()->Cells(col, 1), text) << caption;
  }
  EXPECT_EQ(view->Grid()->Cells(9, 2), "16%");
  EXPECT_EQ(view->Grid()->Cells(10, 2), "2,000.50");
  vcl::RenderToPng(*view, M7_BIN_DIR "/yjxx.png");
  view->GotoPage(2);
  // Pages hold 50 records, so the second has the remaining 10 and the title row.
  ASSERT_EQ(view->Grid()->RowCount(), 11);
  EXPECT_EQ(view->Grid()->Cells(0, 1), "1");
  EXPECT_EQ(view->Grid()->Cells(0, 10), "10");
  // The first row of page two is record 51, although its serial is 1 again.
  EXPECT_EQ(view->Grid()->Cells(10, 1), "51,000.50");
}

TEST_F(YjxxViewTest, TheExportWritesANewWorkbookAndNeverReplacesOne) {
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10"), YjxxRecord(kYjxxUnitB, "02", "20")});
  Open();
  Search("2026-11", "2026-12");
  // Chosen without an extension; the file is written with ".xls" added.
  files.Choose(Scratch("应缴"));
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出失败：模板文件不存在。"});
  // The missing template is noticed before the dialog opens, so the prepared answer is still
  // waiting and serves the second click.
  EXPECT_EQ(files.Pending(), 1u);

  InstallExportTemplate();
  view->btnExportClick(nullptr);
  EXPECT_EQ(files.Asked().back().fileName, "2026-11至2026-12_社保费应缴信息.xls");
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出成功。"});
  const std::string written = Scratch("应缴.xls");
  ASSERT_TRUE(fs::exists(written));
  struct stat info {};
  ASSERT_EQ(stat(written.c_str(), &info), 0);
  // The file may be read and written by its owner and by nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string error;
  auto book = office::OpenXls(written, error);
  ASSERT_NE(book, nullptr) << error;
  office::Sheet* sheet = book->GetSheet(0);
  EXPECT_EQ(sheet->CellText(13, 1), kYjxxUnitA);
  EXPECT_EQ(sheet->CellText(13, 2), kYjxxUnitB);
  // The amount is written as the record has it, "20", not as the grid shows it, "20.00".
  EXPECT_EQ(sheet->CellText(8, 2), "20");
  // Row 0 holds the titles and rows 1 and 2 the records, so row 3 must be empty.
  EXPECT_EQ(sheet->CellText(0, 3), "");

  const auto before = fs::last_write_time(written);
  // The name now belongs to the file just written: the view must refuse it, leave the file's time
  // unchanged and not call the component a second time.
  files.Choose(written);
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"\"" + written + "\"已经存在。"});
  EXPECT_EQ(fs::last_write_time(written), before);
  EXPECT_EQ(Calls("ExportYjxx").size(), 1u);
}

// A copy that cannot be made is told plainly, whatever the system says about the folder.
TEST_F(YjxxViewTest, AFailedTemplateCopyIsToldPlainly) {
  fees->Records() = json::array({YjxxRecord(kYjxxUnitA, "01", "10")});
  Open();
  Search("2026-11", "2026-12");
  InstallExportTemplate();
  // A plain file stands where the path needs a folder, so the copy cannot succeed whatever rights
  // the test runs with.
  const std::string notAFolder = Scratch("文件");
  rtl::testing::WriteBytes(notAFolder, "a file where the folder should be");
  files.Choose(notAFolder + "/应缴.xls");
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出失败。"});
  // The component fills the copied template, so without a copy it must not be called.
  EXPECT_TRUE(Calls("ExportYjxx").empty());
}

// Source "02" is needed: the HR variant drops "01", and no notice would be made from such a
// record.
json YjxxNoticeRecord(const std::string& unit, const std::string& office, const std::string& jfje) {
  return YjxxRecord(unit, "02", jfje, "02", office);
}

TEST_F(YjxxViewTest, NoticesFollowTheFirstAppearanceOfEachOfficeAndTakeFreeNames) {
  InstallNoticeTemplate();
  // Occupies the name the first notice would take, so that notice has to move on to "(1)" and
  // leave this content alone.
  const std::string taken = Scratch(std::string("X_") + kYjxxNanshanName + ".pdf");
  std::ofstream(taken) << "kept";
  // Nanshan comes first and third, Futian second. That makes two notices, Nanshan's first, with
  // its two amounts added up: 100.5 + 200 = 300.5.
  DownloadNotices(json::array({YjxxNoticeRecord(kYjxxUnitB, kYjxxNanshan, "100.5"), YjxxNoticeRecord(kYjxxUnitA, kYjxxFutian, "20"),
                               YjxxNoticeRecord(kYjxxUnitB, kYjxxNanshan, "200")}),
                  Scratch("X.pdf"));
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"下载成功！"});
  EXPECT_TRUE(hinted);
  const std::string first = Scratch(std::string("X_") + kYjxxNanshanName + "(1).pdf");
  const std::string second = Scratch(std::string("X_") + kYjxxFutianName + ".pdf");
  EXPECT_EQ(OpenedFiles(), (std::vector<std::string>{first, second}));
  ASSERT_EQ(opened.size(), 2u);
  // Two openings must lie at least 5000 ms apart, measured on the virtual clock.
  EXPECT_GE(opened[1].second - opened[0].second, 5000u);
  EXPECT_EQ(rtl::testing::ReadBytes(taken), "kept");
  struct stat info {};
  ASSERT_EQ(stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string text = YjxxPdfText(first);
  EXPECT_NE(text.find("金额合计（小写）：￥300.50"), std::string::npos) << text;
  EXPECT_NE(text.find("金额合计（大写）：" + common::TCommonUtils::AmountToCapital(300.5)), std::string::npos) << text;
  EXPECT_NE(text.find(kYjxxNanshanName), std::string::npos);
  // The second notice must carry its own office's amount, not the sum of the first.
  EXPECT_EQ(YjxxPdfText(second).find("300.50"), std::string::npos);
  // Outside region "31" nothing is sealed.
  EXPECT_TRUE(seals->calls.empty());
  // The data set keeps the lines of the last notice.
  EXPECT_EQ(view->NoticeData().RecordCount(), 1);
}

TEST_F(YjxxViewTest, TheLinesOfOneUnitCarryItsTotalInCents) {
  InstallNoticeTemplate();
  // One office, so one notice with four lines. In binary floating point 0.1 + 0.2 is not exactly
  // 0.3; added in cents it is 10 + 20 = 30 and prints as 0.30. The unreadable "abc" counts as
  // 0.00, so unit A's total is its other amount.
  DownloadNotices(json::array({YjxxNoticeRecord(kYjxxUnitB, kYjxxNanshan, "0.1"), YjxxNoticeRecord(kYjxxUnitA, kYjxxNanshan, "abc"),
                               YjxxNoticeRecord(kYjxxUnitB, kYjxxNanshan, "0.2"), YjxxNoticeRecord(kYjxxUnitA, kYjxxNanshan, "1234567.89")}),
                  Scratch("Y.pdf"));
  vcl::TClientDataSet& lines = view->NoticeData();
  ASSERT_EQ(lines.RecordCount(), 4);
  std::vector<std::tuple<std::string, std::string, std::string>> seen;
  // Each line repeats the total of its own unit, not that of the notice.
  for (lines.First(); !lines.Eof(); lines.Next()) {
    seen.emplace_back(lines.FieldByName("dwbh").AsString(), lines.FieldByName("yjfe").AsString(),
                      lines.FieldByName("hjxx").AsString());
    EXPECT_EQ(lines.FieldByName("nsrmc").AsString(), "深圳市测试科技有限公司");
    EXPECT_EQ(lines.FieldByName("swjgmc").AsString(), kYjxxNanshanName);
    EXPECT_EQ(lines.FieldByName("jflx").AsString(), "特殊缴费");
  }
  // Sorted by unit number; the order inside a unit is not kept.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::tuple<std::string, std::string, std::string>>{
                      {kYjxxUnitA, "0.00", "金额合计（小写）：￥1,234,567.89"},
                      {kYjxxUnitA, "1,234,567.89", "金额合计（小写）：￥1,234,567.89"},
                      {kYjxxUnitB, "0.10", "金额合计（小写）：￥0.30"},
                      {kYjxxUnitB, "0.20", "金额合计（小写）：￥0.30"}}));
}

TEST_F(YjxxViewTest, InRegion31TheFirstFailingNoticeStopsTheRunAndOnlyTheSealedOnesOpen) {
  services.host.platform->SetAreaCode("31");
  InstallNoticeTemplate();
  seals->netSealId = "SEAL-1";
  // The third of five sealings fails, which leaves notices both before and after the failure.
  seals->failingSealing = 3;
  json records = json::array();
  // Five different offices give five notices, in this order.
  for (const char* office : {"14403000000", kYjxxFutian, "14403030000", kYjxxNanshan, "14403060000"}) {
    records.push_back(YjxxNoticeRecord(kYjxxUnitA, office, "10"));
  }
  DownloadNotices(records, Scratch("Z.pdf"));
  // The two notices after the failing one are counted as failed although they were not tried: 5 in
  // all, 2 sealed, 3 failed.
  EXPECT_EQ(services.TakeMessages(),
            std::vector<std::string>{"总5份通知书，成功2份，失败3份，失败原因：签章服务异常"});
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, Scratch("Z_国家税务总局深圳市税务局.pdf"));
  EXPECT_EQ(opened[1].first, Scratch(std::string("Z_") + kYjxxFutianName + ".pdf"));
  // The unsealed third stays on disk; the fourth was never tried.
  EXPECT_TRUE(fs::exists(Scratch("Z_国家税务总局深圳市罗湖区税务局.pdf")));
  EXPECT_FALSE(fs::exists(Scratch(std::string("Z_") + kYjxxNanshanName + ".pdf")));
  // The third sealing is not among these calls, because the override returns before the fake
  // records it.
  ASSERT_EQ(seals->calls.size(), 5u);
  EXPECT_EQ(seals->calls[1], "synDzjkgz|10114403000046211548|SEAL-1");
  // The seal goes where the key word, with its trailing blank, stands.
  EXPECT_NE(rtl::testing::ReadBytes(opened[0].first).find("% sealed at code:主管税务机关（电子签章） \n"), std::string::npos);
}

TEST_F(YjxxViewTest, NoticeFailuresNameTheirCause) {
  services.host.platform->SetAreaCode("31");
  seals->netSealId = "";
  // The notice template is not installed yet, so the missing file is the first cause reported,
  // ahead of the missing seal.
  DownloadNotices(json::array({YjxxNoticeRecord(kYjxxUnitA, kYjxxNanshan, "10")}), Scratch("N.pdf"));
  const std::string missing = services.folder.Path() + "/M7/Templates/print/社保保险费缴纳通知书.fr3";
  EXPECT_EQ(services.TakeMessages(),
            std::vector<std::string>{"总1份通知书，成功0份，失败1份，失败原因：缺少文件：" + missing});
  InstallNoticeTemplate();
  // The view still holds the records of its search, so a second click needs just a new file name.
  files.Choose(Scratch("N.pdf"));
  view->btnExportShbxfjntzsClick(nullptr);
  // With the template in place the run gets as far as the seal, and the message names the office
  // that has none.
  EXPECT_EQ(services.TakeMessages(),
            std::vector<std::string>{std::string("总1份通知书，成功0份，失败1份，失败原因：") + kYjxxNanshanName +
                                     "找不到对应的签章信息。"});
  EXPECT_TRUE(opened.empty());
  // No notice succeeded, so the reader hint must not have come up.
  EXPECT_FALSE(hinted);
  std::ofstream(Scratch("taken.pdf")) << "x";
  // The name is chosen without an extension; ".pdf" is added before the check for an existing
  // file, which therefore finds it.
  files.Choose(Scratch("taken"));
  view->btnExportShbxfjntzsClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"\"" + Scratch("taken.pdf") + "\"已经存在。"});
}

TEST(YjxxNoticeNameTest, TheOfficeNameCannotLeaveTheChosenFolder) {
  // The extension of the chosen name is replaced whatever its case. Separators, the colon, the
  // leading dots and the tab are dropped from the office name, so "../b/c:d\e" leaves "bcde" and
  // the file stays in the chosen folder.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"/tmp/a/X.pdf", "南山", "/tmp/a/X_南山.pdf"},
      {"/tmp/a/X.PDF", "南山", "/tmp/a/X_南山.pdf"},
      {"/tmp/a/X.pdf", "../b/c:d\\e", "/tmp/a/X_bcde.pdf"},
      {"/tmp/a/X.pdf", "a\tb", "/tmp/a/X_ab.pdf"},
  };
  for (const auto& [base, office, name] : cases) EXPECT_EQ(TFrmSbfYjxxcx::NoticeFileName(base, office), name) << office;
}

}  // namespace
}  // namespace velquor
