// The construction projects' registration query through the plug-in's view centre: the filters from the
// stored registrations and the filter object they give, the rows of a page, the details of a clicked
// row (delays, then the amounts that are not "01", "-1" empty) also with the link column hidden, the
// update's two outcomes, and the workbook: an existing target refused, a missing template or one that is
// no workbook leaving no file, and every registration read back by python3-openpyxl under the 13 captions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_project_insured.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/construction/cjdwcbdjxx_cx/cjdwcbdjxx_cx_view.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/show_detail_list.h"

namespace velquor {
namespace {

using Texts = std::vector<std::string>;

// One stored registration whose lists cover the cases of the detail list: a delay, a "01" amount
// that is left out, a "02" amount of 1234.5 that shows as "1,234.50", and a "05" amount of "-1"
// that shows empty. The id also goes into the contract number and the project name, so that each
// row can be told from the others.
nlohmann::json Registration(const std::string& id, const std::string& dwbh, const std::string& agency) {
  return {{"gcxmId", id},           {"zsxmDm", "10204"},        {"zspmDm", "102040700"},
          {"zszmDm", ""},           {"xmksrq", "2026-01-01"},   {"xmjsrq", "2026-12-31"},
          {"xmhtbh", "HT-" + id},   {"gcxmMc", "南山工地" + id}, {"dwbh", dwbh},
          {"sbjbjgDm", agency},     {"zgswjgDm", "14403050000"},
          {"yqList", {{{"yqksrq", "2027-01-01"}, {"yqzzrq", "2027-03-31"}, {"sbrq", "2027-01-05 10:00:00"}}}},
          {"jeList",
           {{{"djlx", "01"}, {"zjje", "5000000"}, {"sbrq", "2026-01-10"}},
            {{"djlx", "02"}, {"zjje", "1234.5"}, {"sbrq", "2026-06-01 09:00:00"}},
            {{"djlx", "05"}, {"zjje", "-1"}, {"sbrq", ""}}}}};
}

// Holds the world, the scripted service and the view that the tests share. A test calls Open()
// first, acts through world.driver or the grid's events, and then reads the grid, the journal's
// calls and the messages.
class CjdwcbdjxxCxViewTest : public ::testing::Test {
protected:
  CjdwcbdjxxCxViewTest() {
    RegisterViewClass(&TFrmCjdwcbdjxxCx::StaticClass(), ViewId(kCjdwcbdjxxCxMenuCode));
    world.services.library->Register(host::IProjectInsuredRegistrations::IID, service.Get());
    common::ReleaseServiceAccessors();
    // DW003 and its agency stand in two of the three registrations, so the filter tests also show
    // that a value found twice is listed once.
    service->Load({{"insuredRegistrations",
                    {Registration("GC1", "DW003", "440305000"), Registration("GC2", "DW004", "440306000"),
                     Registration("GC3", "DW003", "440305000")}}},
                  "companyService");
    // Two rows a page for three registrations: GC3 alone is on page 2, which the paging and
    // workbook tests rely on.
    world.WriteSetting("system", "pagesize", "2");
  }
  // The view is freed here, while the world and the service still exist, since members are
  // destroyed only after this body. A test that frees the view itself has to set the pointer to
  // nullptr, or it would be freed twice.
  ~CjdwcbdjxxCxViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Returns void because the ASSERT_ macros return from the function they stand in.
  void Open() {
    view = testing::MenuView<TFrmCjdwcbdjxxCx>(kCjdwcbdjxxCxMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    // The query is awaited through the journal, for at most 5000 ms, so that a test does not read
    // the grid before the service has been asked.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !Calls("QueryInsuredRegistrations").empty(); }, 5000));
  }
  // The scripted service is registered under the registrations' interface, yet its calls are
  // journaled under the "ICompanyService." prefix added here.
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("ICompanyService." + operation);
  }
  // Row 0 gives the captions; data rows start at 1.
  Texts Row(int row) const {
    Texts cells;
    for (int col = 0; col < view->Grid()->ColCount(); ++col) cells.push_back(view->Grid()->Cells(col, row));
    return cells;
  }
  static Texts Items(controls::TNuvComboBox& box) {
    Texts items;
    for (int i = 0; i < box.Items().Count(); ++i) items.push_back(box.Items()[i]);
    return items;
  }
  // The detail list's rows (the columns after 序号) that a click on the row shows; "none" when none opens.
  std::vector<Texts> DetailsOf(int row, int col = 1) {
    std::vector<Texts> rows;
    bool shown = false;
    // The answer to the modal form is set before the click, because OnClickCell does not return
    // while the list is open. The lambda may use the locals by reference, as it runs inside that
    // call.
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      // The cast to a reference throws std::bad_cast when another kind of form opens, so a wrong
      // form cannot pass as a detail list.
      auto& list = dynamic_cast<Tfrm_ShowDetailList&>(form);
      for (int r = 1; r < list.Grid()->RowCount(); ++r) {
        // A row of height 0 is not visible to the user and is not counted, which lets a list
        // without entries come back as an empty vector.
        if (list.Grid()->RowHeights(r) == 0) continue;
        Texts cells;
        for (int c = 1; c < list.Grid()->ColCount(); ++c) cells.push_back(list.Grid()->Cells(c, r));
        rows.push_back(cells);
      }
      // Ends the modal form, so that the click below can return.
      form.Close();
    });
    // The event is called directly and takes the row before the column, the reverse of the grid's
    // edit and draw events.
    view->Grid()->OnClickCell(view->Grid(), row, col);
    // Keeps "no list opened" apart from "a list without rows", which is an empty vector.
    if (!shown) rows.push_back({"none"});
    return rows;
  }
  std::string TemplatePath() const { return world.SubAppFolder() + "Templates/Export/通用导出模板.xlsx"; }
  // copy_file without options fails when the target exists, so a test that put another file at
  // this path removes it first.
  void InstallTemplate() const {
    std::filesystem::create_directories(std::filesystem::path(TemplatePath()).parent_path());
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", TemplatePath());
  }

  // Declared first because the service's initializer below uses world.journal; members are built
  // in this order and destroyed in the reverse one.
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedProjectInsured> service = rtl::MakeCom<host::ScriptedProjectInsured>(world.journal);
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
  TFrmCjdwcbdjxxCx* view = nullptr;
};

TEST_F(CjdwcbdjxxCxViewTest, FiltersComeFromTheRegistrationsAndNarrowTheQuery) {
  Open();
  EXPECT_EQ(Items(*view->cbbDwbh), (Texts{"请选择", "DW003", "DW004"}));
  EXPECT_EQ(Items(*view->cbbSbjbjg),
            (Texts{"请选择", "深圳市社会保险基金管理局南山分局", "深圳市社会保险基金管理局宝安分局"}));
  EXPECT_EQ(Items(*view->cbbGcxmbh), (Texts{"请选择", "GC1", "GC2", "GC3"}));
  // Filters left at "请选择" add no member, so the first query carries an empty object.
  EXPECT_EQ(Calls("QueryInsuredRegistrations")[0].arguments, rtl::ParseJson("[{}]"));
  // The label counts what the query found, 3, and not the two rows of the page.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  EXPECT_TRUE(view->btnExport->Enabled());
  ASSERT_EQ(view->Grid()->RowCount(), 3);  // a page of two
  EXPECT_EQ(Row(0), (Texts{"序号", "工程项目编号", "征收项目", "征收品目", "征收子目", "项目开始日期", "项目结束日期",
                           "项目合同编号", "工程项目名称", "单位编号", "社保经办机构", "主管税务机关", "操作"}));
  // The codes appear as names, and the empty zszmDm gives an empty cell.
  EXPECT_EQ(Row(2), (Texts{"2", "GC2", "工伤保险费", "工伤保险", "", "2026-01-01", "2026-12-31", "HT-GC2",
                           "南山工地GC2", "DW004", "深圳市社会保险基金管理局宝安分局",
                           "国家税务总局深圳市南山区税务局", "查看详情"}));

  // DW004 and its agency are chosen together; the project filter stays unset and is therefore
  // missing from the filter object.
  world.driver.Pick(*view, "cbbDwbh", "DW004");
  world.driver.Pick(*view, "cbbSbjbjg", "深圳市社会保险基金管理局宝安分局");
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("QueryInsuredRegistrations").back().arguments,
            rtl::ParseJson(R"([{"dwbh": "DW004", "sbjbjgDm": "440306000"}])"));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  // The two earlier choices still hold, and GC1 belongs to DW003, so the three filters together
  // match nothing.
  world.driver.Pick(*view, "cbbGcxmbh", "GC1");
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_FALSE(view->btnExport->Enabled());
  // The grid keeps one data row when there is nothing to show and hides it with height 0.
  EXPECT_EQ(view->Grid()->RowHeights(1), 0);

  world.driver.Click(*view->btnReset);
  for (auto* box : {view->cbbDwbh, view->cbbSbjbjg, view->cbbGcxmbh}) EXPECT_EQ(box->ItemIndex(), 0);
}

TEST_F(CjdwcbdjxxCxViewTest, AClickedRowShowsItsDelaysThenItsAddedAmounts) {
  struct Case {
    const char* name;
    const char* compatible;
    int linkWidth;
  };
  // With the setting at "Y" the link column 12 has width 0 instead of 120. The click is made in
  // column 3 both times, so the details do not depend on the link.
  for (const Case& each : {Case{"link shown", "", 120}, Case{"link hidden", "Y", 0}}) {
    world.syspzxx->xtcs["COMPATIBLE_SBFGL_042"] = each.compatible;
    Open();
    EXPECT_EQ(view->Grid()->ColWidths(12), each.linkWidth) << each.name;
    // The columns are the amount, the delay's start and end, and the time. The delay comes first,
    // then "02" and "05"; the "01" amount has no row.
    const std::vector<Texts> expected = {{"", "2027-01-01", "2027-03-31", "2027-01-05 10:00:00"},
                                         {"1,234.50", "", "", "2026-06-01 09:00:00"},
                                         {"", "", "", ""}};
    EXPECT_EQ(DetailsOf(1, 3), expected) << each.name;
    EXPECT_EQ(Calls("GetInsuredDetail").back().arguments, rtl::ParseJson(R"(["GC1"])")) << each.name;
    // Freed and cleared, so that the next Open() starts with a new view and the destructor does
    // not free this one again.
    view->Free();
    view = nullptr;
  }
  Open();
  view->GotoPage(2);
  DetailsOf(1);
  EXPECT_EQ(Calls("GetInsuredDetail").back().arguments, rtl::ParseJson(R"(["GC3"])"));  // (2 − 1) × 2 + 1
  EXPECT_EQ(DetailsOf(2), std::vector<Texts>{{"none"}});  // no registration in that row

  // The scripted answer replaces the stored details of the next call with one that holds nothing
  // but a "01" amount.
  service->Script().Load({{"GetInsuredDetail", {{"out", {{"detail", {{"jeList", {{{"djlx", "01"}, {"zjje", "9"}}}}}}}}}}},
                         "companyService", {});
  EXPECT_EQ(DetailsOf(1), std::vector<Texts>{});  // only the main amount: an empty list
  // A refused call opens no list; the service's error text is shown as it is.
  service->Script().Load({{"GetInsuredDetail", {{"result", false}, {"error", "10042 网络超时"}}}}, "companyService", {});
  EXPECT_EQ(DetailsOf(1), std::vector<Texts>{{"none"}});
  EXPECT_EQ(world.Messages(), Texts{"10042 网络超时"});
}

TEST_F(CjdwcbdjxxCxViewTest, UpdateReloadsFiltersAndListOrTellsTheFailure) {
  Open();
  // No update data has been loaded yet, so this update fails, and the three registrations shown
  // before have to stay.
  world.driver.Click(*view->btnUpdate);
  EXPECT_EQ(world.Messages(), Texts{"更新失败：税务端未返回工程项目参保登记信息"});
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");

  service->Load({{"insuredRegistrationUpdate", {Registration("GC9", "DW005", "440305000")}}}, "companyService");
  world.driver.Click(*view->btnUpdate);
  // Success shows no message. The result is empty although the first failure was told above, as
  // Messages() gives what came since it was last asked.
  EXPECT_EQ(world.Messages(), Texts{});
  const auto updates = Calls("UpdateInsuredRegistrations");
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[1].arguments[1], 100);
  EXPECT_EQ(updates[1].arguments[2], 0);
  // DW003 and DW004 are gone: the filters are built anew from the updated registrations, not added
  // to.
  EXPECT_EQ(Items(*view->cbbDwbh), (Texts{"请选择", "DW005"}));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(view->Grid()->Cells(1, 1), "GC9");
}

TEST_F(CjdwcbdjxxCxViewTest, TheWorkbookIsNewAndHoldsEveryRegistration) {
  Open();
  const std::string existing = output.File("已有.xlsx");
  // The content is read back below to show that the refused export left the file untouched.
  std::ofstream(existing) << "kept";
  files.Choose(existing);
  world.driver.Click(*view->btnExport);
  // Chosen without an extension; the check below looks for "参保.xlsx", the name under which a file
  // would have been left.
  files.Choose(output.File("参保"));  // no template yet
  world.driver.Click(*view->btnExport);
  EXPECT_EQ(world.Messages(), (Texts{"\"" + existing + "\"已经存在。",
                                     "导出失败：缺少文件：\"" + TemplatePath() + "\""}));
  EXPECT_EQ(files.Asked()[0].fileName, "工程项目参保信息.xlsx");
  EXPECT_EQ(files.Asked()[0].filter, "*.xlsx|*.xlsx");
  std::ifstream kept(existing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  EXPECT_FALSE(std::filesystem::exists(output.File("参保.xlsx")));

  // Now the template exists but cannot be opened as a workbook. The export gets as far as making
  // its copy and then has to delete it.
  std::filesystem::create_directories(std::filesystem::path(TemplatePath()).parent_path());
  std::ofstream(TemplatePath()) << "no workbook";
  files.Choose(output.File("参保.xlsx"));
  world.driver.Click(*view->btnExport);
  const Texts refused = world.Messages();
  ASSERT_EQ(refused.size(), 1u);
  // rfind from position 0 equals 0 only for a text that begins with the prefix. The rest comes
  // from the workbook service and is not fixed here.
  EXPECT_EQ(refused[0].rfind("导出失败：", 0), 0u) << refused[0];
  EXPECT_FALSE(std::filesystem::exists(output.File("参保.xlsx")));  // the copy it made is gone

  std::filesystem::remove(TemplatePath());
  InstallTemplate();
  files.Choose(output.File("参保.xlsx"));
  world.driver.Click(*view->btnExport);
  EXPECT_EQ(world.Messages(), Texts{"导出成功。"});
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(output.File("参保.xlsx"), output.File("dump.json"));
  ASSERT_EQ(sheet.size(), 4u);  // captions and all three, not only the page of two
  ASSERT_GE(sheet[0].size(), 13u);
  EXPECT_EQ(sheet[0][0], "序号");
  EXPECT_EQ(sheet[0][11], "主管税务机关");
  EXPECT_EQ(sheet[0][12], "操作");
  // Captions take sheet row 0, so the third registration is in row 3 and carries the number 3.
  EXPECT_EQ(sheet[3][0], "3");
  EXPECT_EQ(sheet[3][1], "GC3");
  EXPECT_EQ(sheet[3][10], "深圳市社会保险基金管理局南山分局");
  // The export clears the link column's text in the data rows; an empty cell may be read back as
  // null or as an empty text.
  EXPECT_TRUE(sheet[3][12].is_null() || sheet[3][12] == "");
}

}  // namespace
}  // namespace velquor
