// The reception status of the employees' insurance information: the current month queried live once and
// then filtered in memory; a past month cached in a private AES archive that the next view reads without a
// service call; a damaged cache replaced by a live query; batches across the month's end; failures, the
// count-down and the export.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/djs_dialog.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service.h"
#include "host/ui_service.h"
#include "office/password_zip.h"
#include "office/workbook.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/ygcbxx/ygcbxx_jsqk_cx_view.h"
#include "velquor/core/tests/employee_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

constexpr char kPassword[] = "hwtrmbcc7384";  // velquor.ini [ReceptionCache]

json Row(const std::string& name, const std::string& type, const std::string& xzlx, const std::string& stamp,
         const std::string& stop, const std::string& dwbh = "DW001") {
  // name.size() counts UTF-8 bytes, so 张三 and 李四 both get a zjhm ending in 6 while 王五五 ends in 9.
  // Of the personal fields only the name tells the first two apart, and the view is expected to
  // list them as two people.
  return {{"xm", name}, {"zjlx", "201"}, {"zjhm", "44030119900101" + std::to_string(name.size())}, {"sex", "1"},
          {"dwbh", dwbh}, {"sbjbjgDm", "440305000"}, {"sbjbjgMc", "深圳市南山区社保"}, {"cbrytslbDm", "01"},
          {"cbrytslbMc", "普通"}, {"xzlxDm", xzlx}, {"tzjfrq", stop}, {"cbcssjc", stamp}, {"cbclzt", "10"},
          {"cbsjcslx", type}};
}

// Rows of whatever month is asked ("*"), one of the next month, and one of a unit not the company's.
json MonthRows() {
  return json::array({Row("张三", "1", "110", "*-03 09:00:00", "2024-05"), Row("张三", "4", "210", "*-04 09:00:00", "2024-04"),
                      Row("李四", "2", "110", "*-05 09:00:00", "2024-03"), Row("王五五", "1", "110", "*-06 09:00:00", ""),
                      Row("外人", "1", "110", "*-07 09:00:00", "", "DW009"), Row("下月", "1", "110", "2099-01-01 00:00:00", "")});
}

// Fixes the time at 20 May 2024, which makes May the current month, February and March past ones
// and June a later one. clock is declared first because scopedClock refers to it, and the fixture
// has this as a base so that the time is set before the world is built.
struct JsqkClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2024, 5, 20, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

class YgcbxxJsqkViewTest : public ::testing::Test, public JsqkClock, public velquor::testing::EmployeeViewWorld {
protected:
  // The company has the types 110 and 210 and only the unit DW001, which is what drops the row of
  // DW009 from the list. A batch size of 2 splits the six rows over three starts.
  YgcbxxJsqkViewTest() {
    RegisterViewClass(&TFrmYgcbxxJsqkCx::StaticClass(), ViewId(kYgcbxxJsqkCxMenuCode));
    companyService->Script().Load(rtl::ParseJson(R"({"GetInsuranceTypes": {"out": {"list": ["110", "210"]}},
        "GetUnitNumbers": {"out": {"list": ["DW001"]}},
        "GetInsuranceAccountKeys": {"out": {"list": ["DW001_440305000"]}}})"),
                                  "companyService", {});
    Serve(json{{"rows", MonthRows()}, {"batchSize", 2}});
  }
  ~YgcbxxJsqkViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    // The view is freed before the host protocol is finalized, and the world's services outlive
    // both.
    Close();
    common::FinalizeHostProtocol();
  }
  void Serve(const json& insuranceReception) {
    services.host.employees->LoadScenario(json{{"employeeService", {{"insuranceReception", insuranceReception}}}});
  }
  void Close() {
    if (view != nullptr) view->Free();
    // Cleared so that the destructor can call Close again after a test already did.
    view = nullptr;
  }
  void Open() {
    view = testing::MenuView<TFrmYgcbxxJsqkCx>(kYgcbxxJsqkCxMenuCode);
    ASSERT_NE(view, nullptr);
    view->FPageSize = 50;
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // An enabled button alone could also mean that the first load has not begun, hence the check
    // for a start.
    ASSERT_TRUE(driver.WaitUntil([&] { return view->btnSearch->Enabled() && Starts() > 0; }, 5000));
  }
  void Query(int year, int month) {
    view->dtCssj->SetDate(rtl::EncodeDate(year, month, 1));
    view->btnSearchClick(nullptr);
  }
  size_t Starts() const { return services.host.employees->Reception()->InsuranceReceptionStarts().size(); }
  std::string CacheFile(const std::string& month) const {
    return services.folder.Path() + "/M7/Data/10114403000046211548/zgjsqk_" + month + ".dat";
  }

  TFrmYgcbxxJsqkCx* view = nullptr;
};

TEST_F(YgcbxxJsqkViewTest, TheCurrentMonthIsQueriedLiveOnceAndThenOnlyFiltered) {
  // The third batch holds the rows of the 7th and of 2099, so no fourth start follows.
  Open();
  // Batches of two from the month's first second, until the next start leaves the month.
  EXPECT_EQ(services.host.employees->Reception()->InsuranceReceptionStarts(),
            (std::vector<std::string>{"2024-05-01 00:00:00|", "2024-05-05 09:00:00|2", "2024-05-07 09:00:00|4"}));
  EXPECT_EQ(view->LoadedMonth(), "2024-05");
  EXPECT_EQ(view->lblTotal->Caption(), "3");  // 外人's unit is not the company's
  EXPECT_EQ(view->lblZy->Caption(), "1");     // 张三 is new, then terminated
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  grid::TAdvStringGrid& grid = *view->Grid();
  EXPECT_EQ(grid.Cells(1, 1), "张三");
  EXPECT_EQ(grid.Cells(3, 1), "居民身份证");
  EXPECT_EQ(grid.Cells(5, 1), "DW001");
  EXPECT_EQ(grid.Cells(8, 1), "2024-05");
  EXPECT_EQ(grid.Cells(9, 1), "2024-04");
  EXPECT_EQ(grid.Cells(10, 1), "终止人员");
  EXPECT_EQ(grid.Cells(9, 2), "— —");
  EXPECT_TRUE(view->btnExport->Enabled());
  EXPECT_FALSE(std::filesystem::exists(CacheFile("2024-05")));  // the month is not over
  vcl::RenderToPng(*view, M7_BIN_DIR "/ygcbxx_jsqk.png");

  // The blanks are trimmed and part of a name is enough. The start count stays at 3, because May
  // is already in memory.
  view->edtXm->SetText(" 李 ");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Starts(), 3u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(grid.Cells(1, 1), "李四");
  EXPECT_EQ(grid.Cells(5, 1), "DW001");
}

TEST_F(YgcbxxJsqkViewTest, EveryPageReadsTheSwitchThatPutsTheUnitsNoteAfterItsNumber) {
  companyDwxz->Load(json{{"dwxzTexts", {{"DW001", "企业"}}}}, "companyService");
  Open();
  // Each step changes the switch between page loads of one open view, so a value remembered from
  // an earlier page would fail. Of the values tried, only the capital Y turns the note on.
  const struct {
    const char* value;  // null: the switch is not set
    const char* cell;
  } cases[] = {{"Y", "DW001(企业)"}, {"y", "DW001"}, {"N", "DW001"}, {nullptr, "DW001"}, {"Y", "DW001(企业)"}};
  for (const auto& c : cases) {
    if (c.value != nullptr) syspzxx->xtcs["ENABLE_QUERY_DWXZ"] = c.value;
    else syspzxx->xtcs.erase("ENABLE_QUERY_DWXZ");
    view->GotoPage(1);
    EXPECT_EQ(view->Grid()->Cells(5, 1), c.cell) << (c.value ? c.value : "unset");
  }
  EXPECT_EQ(journal->CallsOf("ICompanyDwxz.GetDwxzText").front().arguments, json::array({"DW001"}));
  companyDwxz->Load(json{{"dwxzTexts", json::object()}}, "companyService");
  view->GotoPage(1);
  EXPECT_EQ(view->Grid()->Cells(5, 1), "DW001()");  // a unit without a note: empty brackets
}

TEST_F(YgcbxxJsqkViewTest, APastMonthIsCachedPrivatelyAndTheNextViewReadsItWithoutAServiceCall) {
  Open();
  // March is over by the fixed clock, so its result may be stored.
  Query(2024, 3);
  const std::string file = CacheFile("2024-03");
  ASSERT_TRUE(std::filesystem::exists(file));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Read and write for the owner, nothing for group and others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string text, error;
  ASSERT_TRUE(office::ReadProtectedEntry(file, "zgjsqkcx.dat", kPassword, text, error)) << error;
  const json cached = rtl::ParseJson(text);
  // The cache keeps the DW009 row, which is filtered out only for the list: five rows here, three
  // listed people.
  ASSERT_EQ(cached.size(), 5u);  // the next month's row left out
  EXPECT_EQ(cached[0]["cbcssjc"], "2024-03-03 09:00:00");
  // No unprotected copy of the entry may stay behind in the TEMP folder.
  EXPECT_FALSE(std::filesystem::exists(services.folder.Path() + "/M7/TEMP/zgjsqkcx.dat"));

  Close();
  // From here a live query can only fail, so the March rows below have to come from the file.
  Serve(json{{"startError", "不应查询"}});
  Open();  // the current month, live
  const size_t afterOpen = Starts();
  Query(2024, 3);
  EXPECT_EQ(Starts(), afterOpen);
  EXPECT_EQ(view->LoadedMonth(), "2024-03");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_EQ(view->lblTotal->Caption(), "3");
}

TEST_F(YgcbxxJsqkViewTest, ADamagedOrForeignCacheFallsBackToTheLiveQueryWhichReplacesIt) {
  Open();
  const std::string file = CacheFile("2024-02");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  // The first round stores bytes that are no archive, the second a well-formed archive under
  // another password, which is built when bytes is empty. That archive holds an empty array, so
  // the three records expected below cannot have come from it.
  for (const std::string& bytes : {std::string("not a zip"), std::string()}) {
    std::string archive, error;
    if (bytes.empty()) { ASSERT_TRUE(office::WriteProtectedEntry("zgjsqkcx.dat", "[]", "other", archive, error)); }
    // Truncating matters in the second round, as the first left a good cache under this name.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << (bytes.empty() ? archive : bytes);
    const size_t before = Starts();
    Query(2024, 2);
    EXPECT_GT(Starts(), before);
    EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
    std::string text, error2;
    EXPECT_TRUE(office::ReadProtectedEntry(file, "zgjsqkcx.dat", kPassword, text, error2)) << error2;
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Query(2024, 5);  // another month, so that February is not in memory
  }
}

TEST_F(YgcbxxJsqkViewTest, ServiceFailuresWarnAndLeaveTheListEmpty) {
  Open();
  Serve(json{{"startError", "服务暂不可用"}});
  Query(2024, 4);
  EXPECT_EQ(LastBox(), "服务暂不可用");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(view->LoadedMonth(), "2024-05");  // unchanged
  EXPECT_FALSE(view->btnExport->Enabled());

  // Here the start succeeds and the failure comes while polling for the result.
  Serve(json{{"rows", MonthRows()}, {"pollError", "查询失败"}});
  Query(2024, 4);
  EXPECT_EQ(LastBox(), "查询失败");

  const size_t before = Starts();
  Query(2024, 6);  // later than now: nothing asked
  EXPECT_EQ(Starts(), before);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
}

TEST_F(YgcbxxJsqkViewTest, AfterSixtyPollsTheCountDownDecides) {
  Open();
  // All six rows fit in one batch of 10, so each month needs a single start and, with 60 pending
  // polls, a single count-down dialog.
  Serve(json{{"rows", MonthRows()}, {"batchSize", 10}, {"pendingPolls", 60}});
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<dialogs::TFrmDjs&>(form).btnYesClick(nullptr); });
  Query(2024, 4);
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");

  // Cancelling gives up the query: the list is empty and April stays the loaded month. January is
  // asked because April is already in memory.
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<dialogs::TFrmDjs&>(form).btnCancelClick(nullptr); });
  Query(2024, 1);
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(view->LoadedMonth(), "2024-04");
}

TEST_F(YgcbxxJsqkViewTest, TheExportWritesEveryFilteredRowWithTheHeaders) {
  Open();
  const std::string folder = services.folder.Path() + "/M7/Templates/Export";
  const std::string target = services.folder.Path() + "/out.xlsx";
  vcl::SetFileDialogHook([target](vcl::TOpenDialog& dialog) {
    EXPECT_EQ(dialog.FileName(), "2024-05更新数据.xlsx");
    dialog.SetFileName(target);
    return true;
  });
  // The template is missing at first, so this click only yields the warning.
  view->btnExportClick(nullptr);
  EXPECT_EQ(LastBox(), "缺少文件：" + services.folder.Path() + "/M7/Templates/Export/通用导出模板.xlsx");
  auto book = office::NewWorkbook();
  book->AddSheet("Sheet1");
  std::string error;
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(book->SaveAs(folder + "/通用导出模板.xlsx", error)) << error;
  // Two rows a page leave 王五五 off page 1, and the search is run again so that the new size takes
  // effect.
  view->FPageSize = 2;
  view->btnSearchClick(nullptr);
  view->btnExportClick(nullptr);
  EXPECT_EQ(LastBox(), "导出成功");
  auto written = office::OpenWorkbook(target, error);
  ASSERT_NE(written, nullptr) << error;
  office::Sheet& sheet = *written->GetSheet(0);
  EXPECT_EQ(sheet.LastUsedRow(), 3);  // every filtered row, not the page of two
  EXPECT_EQ(sheet.CellText(0, 0), "序号");
  EXPECT_EQ(sheet.CellText(8, 0), "企业职工基本养老保险");
  EXPECT_EQ(sheet.CellText(10, 0), "更新类型");
  // The running number goes on past the page size: the third line is 3.
  EXPECT_EQ(sheet.CellText(0, 3), "3");
  EXPECT_EQ(sheet.CellText(1, 3), "王五五");
}

}  // namespace
}  // namespace velquor
