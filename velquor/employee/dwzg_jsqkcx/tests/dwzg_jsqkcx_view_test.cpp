// The reception status of the unit's employee registrations: a batch search downloads and filters the
// packages into two tabs, fills nameless insurance rows from the employee lookup, exports both sheets;
// a serial number given at opening is shown without a new query and withdraws the home page's reminder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service.h"
#include "host/home_page_stand_in.h"
#include "host/ui_service.h"
#include "office/workbook.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/dwzg_jsqkcx/dwzg_cbdjxx_jsqkcx_view.h"
#include "velquor/core/tests/employee_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

json Basic(const std::string& id, const std::string& name, const std::string& dwbh, const std::string& clzt) {
  return {{"id", id}, {"xm", name}, {"zjlx", "201"}, {"zjhm", "44030119900101001" + id}, {"sex", "2"},
          {"gj_dm", "156"}, {"csrq", "1990-01-01"}, {"lxdh", "13800000000"}, {"rybh", "P" + id}, {"sjcslx", "1"},
          {"cssjc", "2024-05-10 08:00:00"}, {"jbsj", "2024-05-09"}, {"clsj", "2024-05-10 09:00:00"},
          {"clzt", clzt}, {"sbyy", clzt == "20" ? "证件号码有误" : ""}, {"dwbh", dwbh}, {"sbjbjg_dm", "440305000"}};
}

json Insurance(const std::string& name, const std::string& rybh) {
  return {{"xm", name}, {"zjlx", name.empty() ? "" : "201"}, {"zjhm", name.empty() ? "" : "440301199001010099"},
          {"rybh", rybh}, {"sbjbjg_dm", "440305000"}, {"dwbh", "DW001"}, {"xzlx_dm", "110"}, {"ksjfrq", "2024-01"},
          {"tzjfrq", ""}, {"rycbzt_mc", "正常参保"}, {"grcbztbgrq", "2024-01-01"}, {"sjcslx", "2"},
          {"cssjc", "2024-05-11 08:00:00"}, {"jbsj", "2024-05-10"}, {"clsj", ""}, {"clzt", "00"}, {"sbyy", ""}};
}

json Packages() {
  return json::array(
      {{{"yblsh", "J1"}, {"part", "jcxx"},
        {"rows", json::array({Basic("1", "张三", "DW001", "10"), Basic("2", "外人", "DW009", "10"),
                              Basic("3", "李四", "DW001", "20")})}},
       {{"yblsh", "J2"}, {"part", "jcxx"}, {"rows", json::array({Basic("1", "张三", "DW001", "10"), Basic("4", "王五", "DW001", "10")})}},
       {{"yblsh", "C1"}, {"part", "cbxx"}, {"rows", json::array({Insurance("赵六", "P6"), Insurance("", "P7"), Insurance("", "P8")})}}});
}

// Every sheet of a workbook as python3-openpyxl reads it (an oracle independent of our workbook code):
// [{"rows": [[cell values]], "widths": {"A": width, ...}}]; null when python could not read it.
json SheetsByOpenpyxl(const std::string& workbook, const std::string& dumpFile) {
  const std::string command =
      "/usr/bin/python3 -c \"import json,sys,openpyxl; b=openpyxl.load_workbook(sys.argv[1]); "
      "json.dump([{'rows': [[c.value for c in r] for r in s.iter_rows()], "
      "'widths': {k: d.width for k, d in s.column_dimensions.items()}} for s in b.worksheets], "
      "open(sys.argv[2], 'w'), ensure_ascii=False)\" '" + workbook + "' '" + dumpFile + "'";
  if (std::system(command.c_str()) != 0) return nullptr;
  return rtl::ParseJson(rtl::testing::ReadBytes(dumpFile));
}

struct DwzgClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2024, 5, 20, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

class DwzgJsqkcxViewTest : public ::testing::Test, public DwzgClock, public velquor::testing::EmployeeViewWorld {
protected:
  DwzgJsqkcxViewTest() {
    RegisterViewClass(&Tfrm_DwzgCbdjxxJsqkcx::StaticClass(), ViewId(kDwzgCbdjxxJsqkcxMenuCode));
    companyService->Script().Load(rtl::ParseJson(R"({"GetSbjbjgCodes": {"out": {"codes": ["440305000"]}},
        "GetInsuranceAccountKeys": {"out": {"list": ["DW001_440305000"]}}})"),
                                  "companyService", {});
    services.host.employees->LoadScenario(json{{"employeeService",
        {{"registrationReception", {{"packages", Packages()}, {"pendingPolls", 2}}},
         {"employees", json::array({{{"zgdjxh", "Z7"}, {"ygdjxh", "Z7"}, {"xm", "钱七"}, {"zjlxDm", "201"},
                                     {"zjhm", "440301199001010077"},
                                     {"registrations", json::array({{{"sbjbjgdm", "440305000"}, {"ygsbbm", "P7"}}})}}})}}}});
  }
  ~DwzgJsqkcxViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  void Open(const std::string& params) {
    view = testing::MenuView<Tfrm_DwzgCbdjxxJsqkcx>(kDwzgCbdjxxJsqkcxMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->FPageSize = 50;
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
  }
  host::EmployeeReceptionService& Employees() { return *services.host.employees->Reception(); }

  Tfrm_DwzgCbdjxxJsqkcx* view = nullptr;
};

TEST_F(DwzgJsqkcxViewTest, ABatchSearchKeepsTheCompanysRowsOnceAndFillsNamelessRowsFromTheLookup) {
  Open("");
  EXPECT_TRUE(Employees().RegistrationReceptionStarts().empty());  // nothing before "查 询"
  view->btnSearchClick(nullptr);
  ASSERT_EQ(Employees().RegistrationReceptionStarts().size(), 1u);
  EXPECT_EQ(Employees().RegistrationReceptionStarts()[0], (json{{"cssjq", "2024-05-01"}, {"cssjz", "2024-05-20"}}));
  EXPECT_EQ(Employees().RegistrationDownloads().back(), (json{"J1", "J2", "C1"}));
  EXPECT_TRUE(view->SearchComplete());
  EXPECT_EQ(view->Count(Tfrm_DwzgCbdjxxJsqkcx::kJcxx), 3);  // 外人 not the company's; 张三 once
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  grid::TAdvStringGrid& basic = *view->Grid(Tfrm_DwzgCbdjxxJsqkcx::kJcxx);
  EXPECT_EQ(basic.Cells(1, 1), "张三");
  EXPECT_EQ(basic.Cells(2, 1), "居民身份证");
  EXPECT_EQ(basic.Cells(4, 1), "女");
  EXPECT_EQ(basic.Cells(9, 1), "新增");
  EXPECT_EQ(basic.Cells(13, 2), "处理失败");
  EXPECT_EQ(basic.Cells(1, 3), "王五");
  vcl::RenderToPng(*view, M7_BIN_DIR "/dwzg_jsqkcx.png");

  const size_t downloads = Employees().RegistrationDownloads().size();
  view->lblCbxxClick(nullptr);
  EXPECT_EQ(Employees().RegistrationDownloads().size(), downloads);  // the kept packages serve the tab
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  grid::TAdvStringGrid& insurance = *view->Grid(Tfrm_DwzgCbdjxxJsqkcx::kCbxx);
  EXPECT_EQ(insurance.Cells(1, 1), "赵六");
  EXPECT_EQ(insurance.Cells(1, 2), "钱七");  // from the lookup: agency + person number
  EXPECT_EQ(insurance.Cells(3, 2), "440301199001010077");
  EXPECT_EQ(insurance.Cells(1, 3), "");      // P8 is nobody the lookup knows
  EXPECT_EQ(insurance.Cells(5, 1), "深圳市社会保险基金管理局南山分局");
  EXPECT_EQ(insurance.Cells(16, 1), "未处理");
  EXPECT_EQ(services.host.employeeLookup->LookupsMade(), 1);

  // A new query starts with an empty id set: the same packages give the same rows again.
  view->lblJcxxClick(nullptr);
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Employees().RegistrationReceptionStarts().size(), 2u);
  EXPECT_EQ(view->Count(Tfrm_DwzgCbdjxxJsqkcx::kJcxx), 3);
  EXPECT_EQ(basic.Cells(1, 3), "王五");
}

TEST_F(DwzgJsqkcxViewTest, ChecksWarnAndServiceFailuresShowTheirMessage) {
  Open("");
  view->dtCssjq->SetDate(rtl::EncodeDate(2024, 1, 14));
  view->dtCssjz->SetDate(rtl::EncodeDate(2024, 4, 15));
  view->btnSearchClick(nullptr);
  EXPECT_EQ(LastBox(), "为防止数据量过大，【传输时间】起止跨度不可超过3个月!");
  EXPECT_TRUE(Employees().RegistrationReceptionStarts().empty());
  view->dtCssjq->SetDate(rtl::EncodeDate(2024, 1, 15));
  services.host.employees->LoadScenario(json{{"employeeService", {{"registrationReception", {{"startError", "服务忙"}}}}}});
  view->btnSearchClick(nullptr);
  EXPECT_EQ(LastBox(), "服务忙");
  EXPECT_FALSE(view->SearchComplete());
  // Until a search completes, a page change repeats it.
  view->GotoPage(1);
  EXPECT_EQ(Employees().RegistrationReceptionStarts().size(), 2u);
}

// A page change makes its page current before the search runs, so a failed search still leaves the
// page it was asked for; the page label follows every search's counts.
TEST_F(DwzgJsqkcxViewTest, APageIsCurrentBeforeItsSearchAndTheLabelFollowsTheCounts) {
  Open("");
  view->FPageSize = 1;
  view->btnSearchClick(nullptr);
  EXPECT_EQ(view->lblPageInfo->Caption(), "1/3");
  view->NextPage();
  view->NextPage();
  EXPECT_EQ(view->lblPageInfo->Caption(), "3/3");
  EXPECT_EQ(view->Grid(Tfrm_DwzgCbdjxxJsqkcx::kJcxx)->Cells(1, 1), "王五");
  services.host.employees->LoadScenario(json{{"employeeService", {{"registrationReception", {{"startError", "服务忙"}}}}}});
  view->btnSearchClick(nullptr);
  EXPECT_EQ(LastBox(), "服务忙");
  EXPECT_EQ(view->lblPageInfo->Caption(), "1/3");
  EXPECT_EQ(view->Grid(Tfrm_DwzgCbdjxxJsqkcx::kJcxx)->Cells(1, 1), "王五");  // the grid keeps what it showed
}

TEST_F(DwzgJsqkcxViewTest, ASerialNumberAtOpeningShowsItsResultAndWithdrawsTheReminder) {
  host::HomePageStandIn homePage(*services.host.sysParams);
  Open("yblsh=YB20240520001");
  ASSERT_TRUE(driver.WaitUntil([&] { return !homePage.Received().empty(); }, 5000));
  EXPECT_TRUE(Employees().RegistrationReceptionStarts().empty());  // no new query
  EXPECT_EQ(view->Count(Tfrm_DwzgCbdjxxJsqkcx::kJcxx), 3);
  EXPECT_EQ(view->cbbClzt->Text(), "处理失败");
  ASSERT_EQ(homePage.Received().size(), 1u);
  EXPECT_EQ(homePage.Received()[0].message, 0x8512u);
  EXPECT_EQ(homePage.Received()[0].text,
            R"({"funccode": "M7300-01-06-17-00","funcparam": "","message": "","action": "delete"})");
}

TEST_F(DwzgJsqkcxViewTest, TheExportWritesBothSheetsBelowTheTemplatesHeaders) {
  Open("");
  const std::string target = services.folder.Path() + "/接收情况.xlsx";
  vcl::SetFileDialogHook([target](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(target);
    return true;
  });
  view->btnExportClick(nullptr);
  EXPECT_EQ(LastBox(), "导出失败：模板文件不存在。");
  const std::string folder = services.folder.Path() + "/M7/Templates/Export";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/职工参保登记信息接收情况.xlsx",
                             folder + "/职工参保登记信息接收情况.xlsx");
  view->btnSearchClick(nullptr);
  view->btnExportClick(nullptr);
  EXPECT_EQ(LastBox(), "导出成功");
  std::string error;
  auto book = office::OpenWorkbook(target, error);
  ASSERT_NE(book, nullptr) << error;
  ASSERT_EQ(book->SheetCount(), 2);
  office::Sheet& basic = *book->GetSheet(0);
  EXPECT_EQ(basic.CellText(1, 0), "姓名");  // the template's header kept
  EXPECT_EQ(basic.LastUsedRow(), 3);
  EXPECT_EQ(basic.CellText(0, 3), "3");
  EXPECT_EQ(basic.CellText(14, 2), "证件号码有误");
  office::Sheet& insurance = *book->GetSheet(1);
  EXPECT_EQ(insurance.CellText(17, 0), "失败原因");
  EXPECT_EQ(insurance.CellText(1, 2), "钱七");
  EXPECT_EQ(insurance.LastUsedRow(), 3);

  // Read back independently: the headers and every row, each written column sized to its widest text
  // in GBK bytes and a margin of two.
  const json sheets = SheetsByOpenpyxl(target, services.folder.Path() + "/sheets.json");
  ASSERT_TRUE(sheets.is_array()) << "openpyxl could not read " << target;
  ASSERT_EQ(sheets.size(), 2u);
  const json& basicRows = sheets[0]["rows"];
  ASSERT_EQ(basicRows.size(), 4u);
  EXPECT_EQ(basicRows[0][14], "失败原因");
  EXPECT_EQ(basicRows[1], json::array({"1", "张三", "居民身份证", "440301199001010011", "女", "中国", "1990-01-01",
                                      "13800000000", "P1", "新增", "2024-05-10 08:00:00", "2024-05-09",
                                      "2024-05-10 09:00:00", "处理成功", nullptr}));
  EXPECT_EQ(basicRows[3][1], "王五");
  const json& basicWidths = sheets[0]["widths"];
  EXPECT_EQ(basicWidths["A"], 6);   // "序号"
  EXPECT_EQ(basicWidths["B"], 6);   // "姓名", "张三"
  EXPECT_EQ(basicWidths["C"], 12);  // "居民身份证"
  EXPECT_EQ(basicWidths["D"], 20);  // 18 digits
  EXPECT_EQ(basicWidths["K"], 21);  // "2024-05-10 08:00:00"
  EXPECT_EQ(basicWidths["O"], 14);  // "证件号码有误"
  const json& insuranceRows = sheets[1]["rows"];
  ASSERT_EQ(insuranceRows.size(), 4u);
  EXPECT_EQ(insuranceRows[0][11], "个人参保状态变更日期");
  EXPECT_EQ(insuranceRows[2][1], "钱七");
  EXPECT_EQ(sheets[1]["widths"]["F"], 34);  // "深圳市社会保险基金管理局南山分局"
  EXPECT_EQ(sheets[1]["widths"]["L"], 22);  // the header "个人参保状态变更日期"
  EXPECT_EQ(sheets[1]["widths"]["R"], 10);  // "失败原因", the rows empty

  view->btnExportClick(nullptr);  // the same name again: a free name next to it
  EXPECT_EQ(LastBox(), "导出成功");
}

// A copy that cannot be made is told plainly, whatever the system says about the folder, and nothing is
// searched for it.
TEST_F(DwzgJsqkcxViewTest, AFailedTemplateCopyIsToldPlainly) {
  Open("");
  const std::string folder = services.folder.Path() + "/M7/Templates/Export";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/职工参保登记信息接收情况.xlsx",
                             folder + "/职工参保登记信息接收情况.xlsx");
  const std::string notAFolder = services.folder.Path() + "/文件";
  rtl::testing::WriteBytes(notAFolder, "a file where the folder should be");
  vcl::SetFileDialogHook([notAFolder](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(notAFolder + "/接收情况.xlsx");
    return true;
  });
  view->btnExportClick(nullptr);
  EXPECT_EQ(LastBox(), "导出失败。");
  EXPECT_TRUE(Employees().RegistrationReceptionStarts().empty());
}

}  // namespace
}  // namespace velquor
