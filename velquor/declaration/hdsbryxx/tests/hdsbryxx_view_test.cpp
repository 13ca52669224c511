// The declaration persons form over scripted items: the condition of one item and of a merged cell, the
// counts and pages of several items, the row texts with their zero-padded numbers, the columns by the data
// source, the list export read back by python3-openpyxl, and the assessed view's count cell opening it
// after the download the user agreed to; the export drop-down beside 打印 and the view under the menu code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "grid/virtual_string_tree.h"
#include "host/scripted/scripted_rcsb_mx.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_menu_view.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"
#include "velquor/core/tests/openpyxl_sheet.h"

namespace velquor {
namespace {

// Puts scripted levy items behind the persons form and reads back what it asked for and what it
// shows. A test loads the answers for CountRymx and LoadRymx, wraps JSON rows as items and opens
// the form modally; the checks run inside the modal callback. All items of a test share one set of
// scripted operations, and their calls land in the journal inherited from the test world. Answers,
// dialog replies and the modal callback must be in place before the form opens, as it counts and
// loads while opening, and the callback has to close the form again.
nlohmann::json RyxxPerson(const std::string& xm, double jmfe) {
  return {{"xm", xm},      {"zjlx", "201"}, {"zjhm", "440301199001011234"}, {"zzgz", 8000.5}, {"jfjs", 8000.5},
          {"fl", 0.105},   {"yjfe", 840.05}, {"jmfe", jmfe}, {"ybtfe", 840.05 - jmfe}, {"grsbbm", "P" + xm}};
}

// One levy item as the manager holds it.
nlohmann::json RyxxItem(const std::string& sjly, int recordNo, const std::string& taskKey) {
  // DeclItemRow supplies the usual members and the ones below are set over it. A recordNo of 0
  // makes the item one that belongs to no declaration record, which changes both the query
  // condition and the buttons.
  nlohmann::json row = testing::DeclItemRow("DW001", "2026-05", "G1", 8000, 1280);
  row["sjly"] = sjly;
  row["recordNo"] = recordNo;
  row["taskKey"] = taskKey;
  row["hasZgmx"] = true;
  return row;
}

// The driver, journal, services and Messages() come from DeclViewWorld; this fixture adds the item
// script, the file dialog answers and a temporary folder.
class HdsbryxxTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // Each item gets its own row but the same operations object, so a list of scripted answers is
  // used up call by call across the items.
  rtl::ComPtr<host::IRcsbMx> Item(const nlohmann::json& row) { return rtl::MakeCom<host::ScriptedRcsbMx>(row, items); }
  void ScriptItems(const nlohmann::json& member) { items->Load(member, "hdsbMgr.item", {}); }

  // The form of the items shown modally; the action runs while it is open.
  void WithPersons(const RcsbMxList& shown, bool several, const std::function<void(TfrmHdsbryxx&)>& action) {
    // Expectations in the action run only if the form appears. Without this flag a form that never
    // opened would let the test pass with nothing checked.
    bool opened = false;
    // Registered before the form is shown, because the show call does not come back until the form
    // closes. An ASSERT inside the action leaves just the action, so the close below still runs.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      opened = true;
      auto& persons = dynamic_cast<TfrmHdsbryxx&>(form);
      action(persons);
      persons.btn_CloseClick(nullptr);
    });
    // Single mode takes the first item alone, with -1 for both state and record id; a test that
    // needs another state has to call ShowHdsbryxxForItem itself.
    if (several) ShowHdsbryxxForItems(shown);
    else ShowHdsbryxxForItem(shown.front().Get(), -1, -1);
    EXPECT_TRUE(opened);
  }
  // The journal keeps calls under the interface name and the operation, so the prefix must match
  // the name given to the scripted operations below.
  std::vector<host::RecordedCall> ItemCalls(const std::string& operation) const {
    return journal->CallsOf("IRcsbMx." + operation);
  }
  // Asks the platform manager for the folder instead of fixing a path, so the template lands in
  // this test's own application folder.
  std::string TemplatePath() const {
    std::string folder;
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    return folder + "Templates/Export/通用导出模板.xlsx";
  }

  // Can use journal in its initializer because the base classes are constructed before this
  // member.
  std::shared_ptr<host::ScriptedOperations> items = std::make_shared<host::ScriptedOperations>("IRcsbMx", journal);
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
};

// The scripted count of 150 differs from the three rows on purpose: it shows that the caption and
// the width of the row numbers follow the count and not the loaded page.
TEST_F(HdsbryxxTest, OneItemOfARecordIsQueriedByItsRecordAndKeyAndListsItsPersonsNumberedToTheCount) {
  nlohmann::json page = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) page.push_back(RyxxPerson("员工" + std::to_string(i), 10));
  ScriptItems({{"CountRymx", {{"result", 150}}}, {"LoadRymx", {{"out", {{"rows", page}}}}}});
  WithPersons({Item(RyxxItem("01", 9001, "K1"))}, false, [&](TfrmHdsbryxx& form) {
    // The record number travels as text in zbid and the item's taskKey as dwhdid.
    EXPECT_EQ(ItemCalls("CountRymx")[0].arguments[0], rtl::ParseJson(R"({"zbid":"9001","dwhdid":"K1","fzid":-1})"));
    // The arguments after the condition are the page and its size: page 1 with 50 rows.
    EXPECT_EQ(ItemCalls("LoadRymx")[0].arguments, rtl::ParseJson(R"([{"zbid":"9001","dwhdid":"K1","fzid":-1},1,50])"));
    EXPECT_EQ(form.lblPageRecCount->Caption(), "共150条记录");
    EXPECT_EQ(form.vstRyxx->RootNodeCount(), 3u);
    // 150 has three digits, so row 0 is padded to "001" and row 2 to "003".
    EXPECT_EQ(form.CellText(0, 0), "001");
    EXPECT_EQ(form.CellText(2, 0), "003");
    EXPECT_EQ(form.CellText(1, 1), "员工1");
    EXPECT_EQ(form.CellText(0, 2), "居民身份证");
    EXPECT_EQ(form.CellText(0, 4), "8,000.50");
    // The rate is held as a fraction: 0.105 is shown as 10.5%.
    EXPECT_EQ(form.CellText(0, 6), "10.5%");
    EXPECT_EQ(form.CellText(0, 8), "10.00");
    EXPECT_TRUE(form.vstRyxx->Header().Column(8).Visible());
    EXPECT_TRUE(form.btnExport->Enabled());

    // The blanks around the name must be gone from the condition checked below.
    form.edtXm->SetText(" 员工1 ");
    form.cbbZjlx->SetItemIndex(1);
    form.edtZjhm->SetText("4403");
    form.btnSearchClick(nullptr);
    // Searching counts again, so the newest call holds the narrowed condition while call 0 is
    // still the one from opening.
    const nlohmann::json narrowed = ItemCalls("CountRymx").back().arguments[0];
    EXPECT_EQ(narrowed["xm"], "员工1");
    // The condition carries the code kept in RelateItems for the chosen entry, not the text the
    // user sees.
    EXPECT_EQ(narrowed["zjlx"], form.cbbZjlx->RelateItems()[1]);
    EXPECT_EQ(narrowed["zjhm"], "4403");
  });
}

// The item has a taskKey, yet with recordNo 0 neither zbid nor dwhdid may enter the condition. A
// count of 0 must also end the query there: no page is loaded and the export stays disabled.
TEST_F(HdsbryxxTest, AnUndeclaredItemHasNoRecordKeysAndItsSourceHidesTheReductionColumns) {
  ScriptItems({{"CountRymx", {{"result", 0}}}});
  WithPersons({Item(RyxxItem("02", 0, "K1"))}, false, [&](TfrmHdsbryxx& form) {
    EXPECT_EQ(ItemCalls("CountRymx")[0].arguments[0], rtl::ParseJson(R"({"fzid":-1})"));
    EXPECT_TRUE(ItemCalls("LoadRymx").empty());
    // Columns 8 and 9 are the reduction columns, hidden here by data source "02"; the test of a
    // "01" item sees column 8 shown.
    EXPECT_FALSE(form.vstRyxx->Header().Column(8).Visible());
    EXPECT_FALSE(form.vstRyxx->Header().Column(9).Visible());
    EXPECT_FALSE(form.btnExport->Enabled());
    EXPECT_EQ(form.vstRyxx->RootNodeCount(), 0u);
    EXPECT_TRUE(form.btnExport->Visible());
    EXPECT_FALSE(form.btnPrint->Visible());
    EXPECT_FALSE(form.btnExportEx->Visible());
  });
}

TEST_F(HdsbryxxTest, ADeclaredItemOffersPrintAndAnExportDropDownOfTheListAndThePdfForm) {
  ScriptItems({{"CountRymx", {{"result", 1}}}, {"LoadRymx", {{"out", {{"rows", {RyxxPerson("张三", 0)}}}}}}});
  bool opened = false;
  // Sets up its own modal callback since WithPersons passes state -1, and print and the drop-down
  // are expected with state 1.
  driver.OnNextModal([&](vcl::TCustomForm& shown) {
    opened = true;
    auto& form = dynamic_cast<TfrmHdsbryxx&>(shown);
    EXPECT_TRUE(form.btnPrint->Visible());
    EXPECT_TRUE(form.btnExportEx->Visible());
    EXPECT_TRUE(form.btnExportEx->Enabled());
    EXPECT_FALSE(form.btnExport->Visible());
    const auto& entries = form.btnExportEx->PopForm().Entries();
    EXPECT_EQ(entries.size(), 2u);
    vcl::RenderToPng(form, M7_BIN_DIR "/hdsbryxx_print_and_export.png");
    // No assertion that returns here: the form would stay open.
    if (entries.size() == 2) {
      EXPECT_EQ(entries[0]->Caption, "导出列表");
      EXPECT_EQ(entries[1]->Caption, "导出PDF");
      // Without templates each entry stops at its own missing file, which tells the two actions apart.
      Messages();
      // Calls the drop-down's handler directly with an entry, in place of a click on the popup.
      form.btnExportEx->OnPopSelect(nullptr, entries[1].get());
      EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少文件："}));
      form.btnExportEx->OnPopSelect(nullptr, entries[0].get());
      EXPECT_EQ(Messages(), (std::vector<std::string>{"导出失败：模板文件不存在。"}));
    }
    form.btn_CloseClick(nullptr);
  });
  // Data source "02" has no print template of its own: the PDF entry stops at once.
  ShowHdsbryxxForItem(Item(RyxxItem("02", 9001, "K1")).Get(), 1, -1);
  EXPECT_TRUE(opened);
}

// Follows the way from menu code to view: the class is registered under the code, found again,
// created through its class reference and shown. With no item behind the form it must come up
// empty and ask for no count.
TEST_F(HdsbryxxTest, TheMenuCodeOpensThePersonsFormWithoutAnItemInsideAView) {
  RegisterViewClass(&TfrmHdsbryxxView::StaticClass(), ViewId(kHdsbryxxMenuCode));
  const rtl::ClassRef* cls = FindViewClass(kHdsbryxxMenuCode);
  ASSERT_NE(cls, nullptr);
  // Turns the stored class reference back into one that can create a view from an owner and a
  // string; null would mean the registered class does not fit that signature.
  const TViewClass* viewClass = cls->As<Tfrm_ViewBase, vcl::TComponent*, const std::string&>();
  ASSERT_NE(viewClass, nullptr);
  // Created without an owner, so the unique_ptr with Freer is what releases it.
  std::unique_ptr<Tfrm_ViewBase, vcl::Freer> view(viewClass->Create(nullptr, ""));
  auto* persons = dynamic_cast<TfrmHdsbryxxView&>(*view).Persons();
  ASSERT_NE(persons, nullptr);
  // Sized before Show, so that the width compared further down comes from the 1200 pixels given
  // here.
  view->SetBounds(0, 0, 1200, 640);  // the host's view area
  view->Show();
  ASSERT_GT(persons->cbbZjlx->Items().Count(), 0);
  EXPECT_EQ(persons->cbbZjlx->Items()[0], "请选择");  // filled as the form shows
  vcl::RenderToPng(*view, M7_BIN_DIR "/hdsbryxx_menu_view.png");
  EXPECT_EQ(persons->Parent(), view.get());
  EXPECT_EQ(persons->Width(), view->ClientWidth());  // the query bar's buttons stay inside the view
  EXPECT_FALSE(persons->pnl_Titile->Visible());
  EXPECT_EQ(persons->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(persons->vstRyxx->RootNodeCount(), 0u);
  EXPECT_FALSE(persons->btnExport->Enabled());
  EXPECT_TRUE(ItemCalls("CountRymx").empty());
}

TEST_F(HdsbryxxTest, SeveralItemsAddTheirCountsAndPagesUntilTheFirstItemOfARecord) {
  struct RyxxMergedCase {
    std::vector<int> recordNos;
    int count;
    unsigned rows;
    nlohmann::json condition;
  };
  // With no record among the items all three counts and pages add up: 2 + 3 + 4 = 9 and three
  // rows. In the second case item 0 adds 2, item 1 belongs to record 7 and ends the sum at 5, and
  // the 4 of item 2 is left out. The condition still covers the later items: zbid is that of the
  // last one, "8", and dwhdid joins the keys of both record items.
  const RyxxMergedCase cases[] = {
      {{0, 0, 0}, 2 + 3 + 4, 3, rtl::ParseJson(R"({"dwhdid":"","fzid":-1})")},
      {{0, 7, 8}, 2 + 3, 1, rtl::ParseJson(R"({"zbid":"8","dwhdid":"K1,K2","fzid":-1})")},
  };
  for (const RyxxMergedCase& c : cases) {
    // Calls of the previous case would otherwise stay in the journal.
    journal->Clear();
    // One answer per call, in item order; the different counts and names show which items were
    // asked.
    ScriptItems({{"CountRymx", {{{"result", 2}}, {{"result", 3}}, {{"result", 4}}}},
                 {"LoadRymx",
                  {{{"out", {{"rows", {RyxxPerson("甲", 0)}}}}},
                   {{"out", {{"rows", {RyxxPerson("乙", 0)}}}}},
                   {{"out", {{"rows", {RyxxPerson("丙", 0)}}}}}}}});
    RcsbMxList merged;
    for (size_t i = 0; i < c.recordNos.size(); ++i) merged.push_back(Item(RyxxItem("01", c.recordNos[i], "K" + std::to_string(i))));
    WithPersons(merged, true, [&](TfrmHdsbryxx& form) {
      // In the first case dwhdid is present but empty, unlike single mode, where an undeclared
      // item leaves the key out.
      EXPECT_EQ(form.Condition(), c.condition);
      EXPECT_EQ(form.lblPageRecCount->Caption(), "共" + std::to_string(c.count) + "条记录");
      EXPECT_EQ(form.vstRyxx->RootNodeCount(), c.rows);
      // A record's item gives the page alone: the second item's row.
      if (c.rows == 1) EXPECT_EQ(form.CellText(0, 1), "乙");
      else EXPECT_EQ(form.CellText(2, 1), "丙");
    });
  }
}

// A copy that cannot be made is told plainly, whatever the system says about the folder.
TEST_F(HdsbryxxTest, AFailedTemplateCopyIsToldPlainly) {
  ScriptItems({{"CountRymx", {{"result", 1}}}, {"LoadRymx", {{"out", {{"rows", {RyxxPerson("张三", 0)}}}}}}});
  // A plain file takes the name of the target folder, so no workbook can be created beneath it,
  // whichever user runs the test.
  rtl::testing::WriteBytes(output.File("文件"), "a file where the folder should be");
  WithPersons({Item(RyxxItem("02", 0, "K1"))}, false, [&](TfrmHdsbryxx& form) {
    std::filesystem::create_directories(std::filesystem::path(TemplatePath()).parent_path());
    // The template has to exist here, or the export would stop at the missing template and never
    // reach the copy.
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", TemplatePath());
    files.Choose(output.File("文件") + "/人员.xlsx");
    form.btnExportClick(nullptr);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出失败。"});
}

// Three exports in a row: without a template, onto a file that exists, and to a name ending in
// .xls. Data source "02" hides the reduction columns, which must then be missing from the sheet
// too.
TEST_F(HdsbryxxTest, TheListExportWritesACopyOfTheTemplateWithoutTheHiddenColumnsAndNeverReplacesAFile) {
  ScriptItems({{"CountRymx", {{"result", 2}}},
               {"LoadRymx", {{"out", {{"rows", {RyxxPerson("张三", 0), RyxxPerson("李四", 0)}}}}}}});
  const std::string existing = output.File("已有.xlsx");
  std::ofstream(existing) << "kept";
  WithPersons({Item(RyxxItem("02", 0, "K1"))}, false, [&](TfrmHdsbryxx& form) {
    form.btnExportClick(nullptr);
    std::filesystem::create_directories(std::filesystem::path(TemplatePath()).parent_path());
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", TemplatePath());
    files.Choose(existing);
    form.btnExportClick(nullptr);
    // Chosen with .xls but read back below as 人员.xlsx: the export puts its own extension on the
    // name.
    files.Choose(output.File("人员.xls"));
    form.btnExportClick(nullptr);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"导出失败：模板文件不存在。", "\"" + existing + "\"已经存在。",
                                                  "导出成功。"}));
  // Two dialogs for three exports: the one without a template stops before it asks for a file.
  ASSERT_EQ(files.Asked().size(), 2u);
  EXPECT_EQ(files.Asked()[0].fileName, "企业职工基本养老保险（单位缴纳）_2026-05至2026-05_未申报信息明细.xlsx");
  std::ifstream kept(existing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(output.File("人员.xlsx"), output.File("sheet.json"));
  // The heading row and two persons.
  ASSERT_EQ(sheet.size(), 3u);
  EXPECT_EQ(sheet[0], rtl::ParseJson(
                          R"(["序号","姓名","证件类型","证件号码","缴费工资","缴费基数","费率","应缴费额","人员编号"])"));
  // The count is 2, a single digit, so the numbers carry no leading zeros.
  EXPECT_EQ(sheet[1][0], "1");
  EXPECT_EQ(sheet[2][0], "2");
  EXPECT_EQ(sheet[2][1], "李四");
  // The person number moves up to sheet column 8, as the two hidden columns before it are not
  // written.
  EXPECT_EQ(sheet[2][8], "P李四");
}

TEST_F(HdsbryxxTest, TheCountCellOfTheAssessedViewDownloadsWhenAgreedAndOpensThePersons) {
  struct RyxxClickCase {
    bool downloaded;
    int answer;  // 0: no question expected
    nlohmann::json download;
    std::vector<std::string> messages;
    bool opens;
    int icon;  // the count cell's picture afterwards
  };
  const int pending = kZgmxPendingPicture, done = kZgmxDownloadedPicture;
  // A downloaded item opens at once. Otherwise the question comes first: no leaves everything as
  // it was, yes downloads, and only a successful download opens the form and changes the picture.
  // An error that starts with a bracketed code is shown as it is, any other gets the "获取职工明细数据失败："
  // prefix.
  const RyxxClickCase cases[] = {
      {true, 0, nullptr, {}, true, done},
      {false, host::kAnswerNo, nullptr, {"是否下载职工明细数据？"}, false, pending},
      {false, host::kAnswerYes, {{"result", false}, {"error", "明细不存在"}}, {"是否下载职工明细数据？", "获取职工明细数据失败：明细不存在"}, false, pending},
      {false, host::kAnswerYes, {{"result", false}, {"error", "[10042]超时"}}, {"是否下载职工明细数据？", "[10042]超时"}, false, pending},
      {false, host::kAnswerYes, {{"result", true}}, {"是否下载职工明细数据？"}, true, done},
  };
  for (const RyxxClickCase& c : cases) {
    nlohmann::json row = RyxxItem("01", 0, "K1");
    row["zgmxDownloaded"] = c.downloaded;
    // A count of 0 lets the form open without a page to script.
    nlohmann::json itemScript = {{"CountRymx", {{"result", 0}}}};
    // DownloadZgmx is scripted just for the cases that answer yes.
    if (!c.download.is_null()) itemScript["DownloadZgmx"] = c.download;
    Script({{"PrepareWorkData", {{"result", true}}},
            {"DownloadUndeclaredItems", {{"result", 1}}},
            {"HasZgmx", {{"result", true}}},
            {"items", {row}},
            {"item", itemScript}});
    Open();
    // Drops what opening the view reported, so the later comparison sees the click's messages
    // alone.
    Messages();
    EXPECT_EQ(Grid().ImageIdx(kColJfrs, 1), c.downloaded ? done : pending);
    if (c.answer != 0) services.host.ui->QueueAnswer(c.answer);
    bool opened = false;
    if (c.opens) {
      // Queued only when the form is expected; the check for pending modal answers at the end of
      // the case then catches a form that did not open.
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        opened = dynamic_cast<TfrmHdsbryxx*>(&form) != nullptr;
        dynamic_cast<TfrmHdsbryxx&>(form).btn_CloseClick(nullptr);
      });
    }
    view->GridClickCell(1, kColJfrs);
    EXPECT_EQ(Messages(), c.messages) << c.downloaded << c.answer;
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(Grid().ImageIdx(kColJfrs, 1), c.icon);
    EXPECT_EQ(driver.PendingModalAnswers(), 0u);
    // Each case opens a view of its own; clearing the pointer keeps the freed one from being used
    // again.
    view->Free();
    view = nullptr;
  }
}

}  // namespace
}  // namespace velquor
