// The details of a registration submission: the employees with their results, stop cells, hints and
// links; the counts filled once; the condition without the placeholder; the export of the results; the
// insurance types of one employee from the "item" parameter, also when that parameter is damaged.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "host/platform_manager.h"
#include "office/workbook.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/cursor.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/zgjfdjjl/zgjfdjjlxzmx_view.h"
#include "velquor/employee/zgjfdjjl/zgjfdjjlzgmx_view.h"
#include "velquor/employee/registration_workbook.h"
#include "velquor/employee/result_item_param.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using velquor::testing::kNanshan;

// EncodeResultItem dumps the row as JSON, turns it into GBK and wraps that in Base64;
// DecodeResultItem undoes the steps in reverse. The first check pins the wire form itself, the
// second the round trip, so a change of encoding on both sides at once still fails here.
TEST(ResultItemParamTest, RowsTravelAsBase64OfGbkAndDamageGivesAnEmptyObject) {
  const json row = rtl::ParseJson(R"({"id": "21", "xm": "张伟", "czlx": 1})");
  const std::string text = EncodeResultItem(row);
  EXPECT_EQ(rtl::Base64Decode(text).value(), rtl::Utf8ToGbk(row.dump()));
  EXPECT_EQ(DecodeResultItem(text), row);
  // Each damaged text fails at a different stage: characters outside Base64, valid JSON that is an
  // array and not an object, a GBK lead byte with nothing after it, and an object cut off after
  // its key. Callers can therefore read fields from the result without first checking its type.
  for (const std::string& damaged : {std::string("不是Base64!"), rtl::Base64Encode("[1, 2]"), rtl::Base64Encode("\x81"),
                                    rtl::Base64Encode("{\"xm\": "), std::string()}) {
    EXPECT_EQ(DecodeResultItem(damaged), json::object()) << damaged;
  }
}

// The surrogate pair in the JSON is one character, U+20000, for which GBK has no code. It becomes
// a single question mark, not two, and the characters and fields around it survive, so the row can
// still be found by its id.
TEST(ResultItemParamTest, ANameCharacterOutsideGbkTravelsAsAQuestionMark) {
  const json row = rtl::ParseJson(R"({"id": "22", "xm": "\ud840\udc00伟", "czlx": 1})");  // U+20000, then 伟
  const json decoded = DecodeResultItem(EncodeResultItem(row));
  EXPECT_EQ(decoded["xm"], "?伟");
  EXPECT_EQ(decoded["id"], "22");
}

// Submission 1: an addition processed well with a refused insurance row (its first wage sent as text), a
// change of base data only, a refused reduction without reason, an unprocessed revocation.
constexpr const char* kResultsSubmission = R"({"submissions": [{"id": "1", "tjsj": "2026-12-01 09:00:00",
  "swjgDm": "14403050000", "zgrs": 4, "zt": 3, "list": [
  {"id": "21", "xm": "张伟", "zjlxDm": "201", "zjhm": "110101199003070011", "sjgghdqDm": "156", "csrq": "1990-03-07",
   "xb": "1", "czlx": 1, "code": "00000",
   "xzList": [{"sbjbjgDm": "440305000", "xzlxDm": "110", "cbsfDm": "101", "dwbh": "44030012345", "ksjfyf": "2026-12",
               "jfgz": "5000", "czlx": 1, "code": "00000"},
              {"sbjbjgDm": "440305000", "xzlxDm": "210", "dwbh": "44030012345", "jfgz": -1, "czlx": 1, "code": "E1",
               "sbyy": "缴费工资低于下限"},
              {"sbjbjgDm": "440305000", "xzlxDm": "310", "dwbh": "44030012345", "jfgz": 0, "czlx": 1, "code": "00000"}]},
  {"id": "22", "xm": "李娜", "zjlxDm": "201", "zjhm": "440301198805060042", "czlx": 2, "sfyxz": "0", "code": ""},
  {"id": "23", "xm": "赵强", "zjlxDm": "201", "zjhm": "440301197001010011", "czlx": 3, "tzrq": "2026-11-30",
   "tzyyDm": "01", "code": "E2", "sbyy": ""},
  {"id": "24", "xm": "王芳", "zjlxDm": "201", "zjhm": "440301198805060050", "czlx": 6, "tzrq": "2026-11-30"}]}]})";

// Opens the two detail views against one staged submission. The views are raw pointers that a test
// fills when it needs them and the destructor frees.
class ZgjfdjjlDetailsTest : public ::testing::Test, public velquor::testing::StagedDialogWorld {
protected:
  // The classes are registered under the same menu codes that OpenView is later given. The
  // submission is staged before a view exists, because a view queries the manager during its first
  // load.
  ZgjfdjjlDetailsTest() {
    RegisterViewClass(&TFrmZgjfdjjlzgmx::StaticClass(), ViewId(kZgjfdjjlzgmxMenuCode));
    RegisterViewClass(&TFrmZgjfdjjlxzmx::StaticClass(), ViewId(kZgjfdjjlxzmxMenuCode));
    Stage(rtl::ParseJson(kResultsSubmission));
  }
  // The dialog hook is global and would otherwise carry the export test's file name into later
  // tests. The views are freed before the host protocol is finalized, so neither outlives it; a
  // test that opened just one leaves the other pointer null.
  ~ZgjfdjjlDetailsTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (employees != nullptr) employees->Free();
    if (types != nullptr) types->Free();
    common::FinalizeHostProtocol();
  }
  // Returns null when the view can't be made. Google Test's ASSERT macros need a function
  // returning void, so the helper uses EXPECT and its callers assert on the pointer.
  template <class View>
  View* OpenView(const char* menuCode, const std::string& params, const char* firstCall) {
    auto* view = testing::MenuView<View>(menuCode, params);
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // Loading is deferred by a posted message, so Show returns before there are results. The third
    // count is the sign to wait for: the insurance type view, for one, counts all results, then
    // the successes, then the failures.
    EXPECT_TRUE(driver.WaitUntil([&] { return ManagerCalls(firstCall).size() >= 3; }, 5000));
    return view;
  }
  // SetParamValue adds to the same text on each pass, so the result holds all the pairs in the
  // form that GetParamValue reads.
  std::string Params(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string text;
    for (const auto& [key, value] : values) services.host.baseFuncs->SetParamValue(text, key, value);
    return text;
  }
  // Passes the same three parameters that TFrmZgjfdjjl::CellClicked builds for the "查看" link, so
  // the view starts as it does from the records list.
  void OpenEmployees(const std::string& id = "1") {
    employees = OpenView<TFrmZgjfdjjlzgmx>(kZgjfdjjlzgmxMenuCode,
                                           Params({{"id", id}, {"zgswjgdm", kNanshan}, {"PrevFuncCode", "M7300-01-14-02-00"}}),
                                           "CountEmployeeResults");
    ASSERT_NE(employees, nullptr);
  }
  TFrmZgjfdjjlzgmx* employees = nullptr;
  TFrmZgjfdjjlxzmx* types = nullptr;
};

// Covers one employee of each change type, then two searches that must leave the count labels
// alone.
TEST_F(ZgjfdjjlDetailsTest, EmployeesShowTheirResultsStopCellsAndLinksWithTheCountsOfOpening) {
  OpenEmployees();
  grid::TAdvStringGrid& grid = *employees->Grid();
  // Row 0 holds the titles, so four employees give five rows.
  ASSERT_EQ(grid.RowCount(), 5);
  // Code "00000" reads as success and "E2" as failure, while the empty code of row 2 leaves the
  // cell blank: not yet processed is neither. That is also why the labels below show 4 in all but
  // 1 and 1.
  EXPECT_EQ(grid.Cells(10, 1), "成功");
  EXPECT_EQ(grid.Cells(10, 2), "");
  EXPECT_EQ(grid.Cells(10, 3), "失败");
  const std::vector<std::string> reduction = {grid.Cells(7, 3), grid.Cells(9, 3), grid.Cells(11, 3)};
  EXPECT_EQ(reduction, (std::vector<std::string>{"2026-11-30", "减员", ""}));
  EXPECT_FALSE(grid.Cells(8, 3).empty());  // the stop reason's name
  // The revocation is staged with a stop date of 2026-11-30, yet its stop cells stay blank; the
  // date shows for the reduction alone.
  const std::vector<std::string> revocation = {grid.Cells(7, 4), grid.Cells(8, 4), grid.Cells(11, 4)};
  EXPECT_EQ(revocation, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(grid.Cells(11, 1), "查看");
  // Employee 23 was refused with an empty reason, so the hint sends the user to the insurance rows
  // instead of showing nothing.
  EXPECT_EQ(employees->CellHint(10, 3), "失败原因请在险种明细中查看。");
  EXPECT_EQ(employees->CellHint(10, 1), "");
  EXPECT_EQ(employees->lblTotal->Caption(), "4");
  EXPECT_EQ(employees->lblSuccess->Caption(), "1");
  EXPECT_EQ(employees->lblFail->Caption(), "1");
  EXPECT_TRUE(employees->btnExport->Enabled());
  vcl::RenderToPng(*employees, M7_BIN_DIR "/zgjfdjjl_zgmx.png");

  // The number box at its placeholder adds no "zjhm"; the counts stay those of the opening.
  employees->cbbCljg->SetItemIndex(employees->cbbCljg->Items().IndexOf("失败"));
  // The search makes a new count with its own condition, which back() picks out, and lists the one
  // failed employee. The total label still says 4, because the labels are filled at opening.
  employees->btnSearchClick(nullptr);
  EXPECT_EQ(ManagerCalls("CountEmployeeResults").back().arguments[0], rtl::ParseJson(R"({"id": "1", "cljg": "2"})"));
  EXPECT_EQ(employees->PageRows().size(), 1u);
  EXPECT_EQ(employees->lblTotal->Caption(), "4");
  // No staged document number matches 999, and an empty result turns the export off.
  employees->edtZjhm->SetText("999");
  employees->btnSearchClick(nullptr);
  EXPECT_FALSE(employees->btnExport->Enabled());
}

// The staged rows have change types 1, 2, 3 and 6 in that order. Row 2 gets the hand although its
// link leads to no page, since clicking it still answers with a message.
TEST_F(ZgjfdjjlDetailsTest, TheHandShowsOverTheLinkOfRowsOtherThanReductionsAndRevocations) {
  OpenEmployees();
  grid::TAdvStringGrid& grid = *employees->Grid();
  ASSERT_EQ(grid.RowCount(), 5);
  std::vector<vcl::TCursor> cursors;
  for (int row = 1; row <= 4; ++row) cursors.push_back(grid.CellCursor(11, row));
  EXPECT_EQ(cursors, (std::vector<vcl::TCursor>{vcl::crHandPoint, vcl::crHandPoint, vcl::crDefault, vcl::crDefault}));
  EXPECT_EQ(grid.CellCursor(10, 1), vcl::crDefault);
  // Nothing found: the hidden row has no link.
  employees->edtZjhm->SetText("999");
  employees->btnSearchClick(nullptr);
  EXPECT_EQ(grid.CellCursor(11, 1), vcl::crDefault);
}

// "abc" is no usable id. The view asks for -1, which matches no submission, so the counts are zero
// and there is nothing to export.
TEST_F(ZgjfdjjlDetailsTest, AnUnreadableIdQueriesWithMinusOne) {
  OpenEmployees("abc");
  EXPECT_EQ(ManagerCalls("CountEmployeeResults")[0].arguments[0], rtl::ParseJson(R"({"id": "-1"})"));
  EXPECT_EQ(employees->lblTotal->Caption(), "0");
  EXPECT_FALSE(employees->btnExport->Enabled());
}

// Follows the link from the employees to the insurance types of one of them, using the parameters
// that the first view really produced.
TEST_F(ZgjfdjjlDetailsTest, TheLinkCarriesTheRowUnlessOnlyBaseDataChanged) {
  OpenEmployees();
  // Employee 22 is staged with sfyxz "0" and no insurance list, so the click explains this in a
  // box and opens nothing.
  employees->CellClicked(11, 2);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"该职工只变更缴费登记基本信息，无险种明细处理结果。"});
  employees->CellClicked(11, 3);  // a reduction has no link
  EXPECT_TRUE(services.host.platform->Requests().openedFunctions.empty());
  employees->CellClicked(11, 1);
  const auto opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-14-02-02");
  std::string item, previous;
  services.host.baseFuncs->GetParamValue(opened[0].second, "item", item);
  services.host.baseFuncs->GetParamValue(opened[0].second, "PrevFuncCode", previous);
  EXPECT_EQ(DecodeResultItem(item)["xm"], "张伟");
  EXPECT_EQ(DecodeResultItem(item)["id"], "21");
  EXPECT_EQ(previous, "M7300-01-14-02-01");

  // The opened parameters go in unchanged, so both ends of the "item" parameter are tested
  // together.
  types = OpenView<TFrmZgjfdjjlxzmx>(kZgjfdjjlxzmxMenuCode, opened[0].second, "CountXzResults");
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->lblXm->Caption(), "张伟");
  EXPECT_EQ(types->lblZjlx->Caption(), "居民身份证");
  EXPECT_EQ(types->lblZjhm->Caption(), "110101199003070011");
  grid::TAdvStringGrid& grid = *types->Grid();
  ASSERT_EQ(grid.RowCount(), 4);
  // The three staged wages are the text "5000", -1 and 0. Text is formatted like a number, -1
  // means no wage, and zero is a real amount that must not turn into "--".
  const std::vector<std::string> wages = {grid.Cells(9, 1), grid.Cells(9, 2), grid.Cells(9, 3)};
  EXPECT_EQ(wages, (std::vector<std::string>{"5000.00", "--", "0.00"}));
  EXPECT_EQ(grid.Cells(11, 2), "失败");
  EXPECT_EQ(types->CellHint(11, 2), "缴费工资低于下限");
  EXPECT_EQ(types->CellHint(11, 1), "");
  const std::vector<std::string> counts = {types->lblTotal->Caption(), types->lblSuccess->Caption(),
                                           types->lblFail->Caption()};
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
  vcl::RenderToPng(*types, M7_BIN_DIR "/zgjfdjjl_xzmx.png");
}

// "%%%" is not Base64, so the item decodes to an empty object: the labels have nothing to show and
// the missing id becomes -1. With no results the grid keeps one data row at height 0.
TEST_F(ZgjfdjjlDetailsTest, ADamagedItemShowsEmptyLabelsAndQueriesWithMinusOne) {
  types = OpenView<TFrmZgjfdjjlxzmx>(kZgjfdjjlxzmxMenuCode, Params({{"item", "%%%"}}), "CountXzResults");
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->lblXm->Caption(), "");
  EXPECT_EQ(types->Condition(), rtl::ParseJson(R"({"id": "-1"})"));
  EXPECT_EQ(types->Grid()->RowHeights(1), 0);
}

TEST_F(ZgjfdjjlDetailsTest, TheExportWritesEveryResultAndNeverReplacesAFile) {
  // The export starts from a template looked up under the service folder, so the real one is
  // copied there first.
  const std::filesystem::path folder = services.folder.Path() + "/M7/Templates/Import";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(kRegistrationTemplate),
                             folder / kRegistrationTemplate);
  const std::string target = services.folder.Path() + "/结果.xlsx";
  // Stands in for the user picking a file. The target is captured by value because the hook is a
  // global that stays set until the fixture's destructor runs.
  vcl::SetFileDialogHook([target](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(target);
    return true;
  });
  OpenEmployees();
  driver.Click(*employees->btnExport);
  EXPECT_EQ(BoxTexts().back(), "导出成功");
  std::string error;
  auto book = office::OpenWorkbook(target, error);
  ASSERT_NE(book, nullptr) << error;
  // The four employees fill rows 3 to 6 of the first sheet. The second sheet holds the three
  // insurance rows from row 2 to row 4, all of them belonging to the first employee.
  EXPECT_EQ(book->GetSheet(0)->CellText(1, 3), "张伟");
  EXPECT_EQ(book->GetSheet(0)->CellText(1, 6), "王芳");
  EXPECT_EQ(book->GetSheet(1)->CellText(1, 2), "张伟");  // each insurance row names its employee
  EXPECT_EQ(book->GetSheet(1)->CellText(1, 4), "张伟");
  EXPECT_EQ(ManagerCalls("QueryAllXzResults").size(), 1u);

  driver.Click(*employees->btnExport);
  EXPECT_EQ(BoxTexts().back(), target + "已经存在");

  // The file is removed first, or the check for an existing file would answer before the failing
  // query is reached. The failed export must show the manager's error and leave no file behind.
  Stage(rtl::ParseJson(R"({"QueryAllXzResults": {"result": false, "error": "结果库不可用"}})"));
  std::filesystem::remove(target);
  driver.Click(*employees->btnExport);
  EXPECT_EQ(BoxTexts().back(), "结果库不可用");
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace velquor
