// The detail dialogs of special-payer declaration records: the construction grid (levy-notice columns by
// the first row's source, rates as percentages, unreadable numbers empty), the injury grid and its print
// button, and the injury form's print data with its totals and single-value texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "report/preview_form.h"
#include "vcl/data/client_data_set.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/query/jfjl/cjdw_sbf_sb_jl_mx_dialog.h"
#include "velquor/query/jfjl/zyshx_print_data.h"
#include "velquor/query/jfjl/zyshx_sb_jl_mx_dialog.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The rate is passed as JSON so that a test can give a number or an unreadable text. The payment
// base is a text with three decimals, which makes the rounding to two visible.
json ConstructionRow(const std::string& sjly, json jfbl) {
  return {{"sjly", sjly},        {"dwsbbm", "DW001"},       {"gcxmid", "GC2024001"},  {"zjtzlsh", "ZJ0001"},
          {"zjyxrq", "2024-06-30"}, {"fkssqq", "2024-01-01"}, {"fkssqz", "2024-01-31"}, {"jfjs", "123456.789"},
          {"jfbl", jfbl},        {"yjfe", 617.28},          {"zsxmDm", "10204"},     {"zspmDm", ""},
          {"zszmDm", ""},        {"jhsx", "01"},            {"sbjbjgDm", "440305000"}};
}

// The quantity and the amount due are texts, so cases can pass empty, negative or unreadable
// values; the rate jfbz stays "1234.5" in every row. The periods are months without a day.
json InjuryRow(const std::string& zdl, const std::string& yjfe) {
  return {{"xzlxDm", "410"}, {"zsxmDm", "10204"}, {"zspmDm", ""}, {"zszmDm", ""}, {"fkssqq", "2024-01"},
          {"fkssqz", "2024-02"}, {"jfbz", "1234.5"}, {"zdl", zdl}, {"yjfe", yjfe}};
}

class RecordDetailDialogsTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  // PrintingFillsTheFormsTextsAndShowsThePreview expects exactly these two texts in the printed
  // form.
  RecordDetailDialogsTest() {
    company->SetKjywrmc("深圳市骑手平台有限公司");
    company->SetKjywrbm("91440300MA5RIDER1X");
  }
  std::string SubAppFile(const std::string& relative) const { return services.folder.Path() + "/M7/" + relative; }
  // Copies the real template from the source tree to where the test's sub-application folder
  // expects it. Only a test that really prints calls this; the test for a missing template depends
  // on its absence.
  void InstallInjuryTemplate() {
    const std::string relative = "Templates/print/职业伤害险缴费申报表.fr3";
    fs::create_directories(fs::path(SubAppFile(relative)).parent_path());
    fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative, SubAppFile(relative),
                  fs::copy_options::overwrite_existing);
  }
  // The handler has to be registered before the dialog is opened, because it runs while the dialog
  // is shown and closes it. A form of another type makes the reference cast throw.
  void InConstruction(const json& rows, const std::function<void(TFrmCjdwSbfSbJlMx&)>& check) {
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      check(dynamic_cast<TFrmCjdwSbfSbJlMx&>(form));
      form.Close();
    });
    ShowCjdwSbfSbJlMx(rows, "14403050000");
    // Without this, a dialog that never opened would skip every expectation in check and the test
    // would still pass.
    EXPECT_TRUE(shown);
  }
  // Works like InConstruction, but also passes the declaration record, since that decides about
  // the print button.
  void InInjury(const json& record, const json& rows, const std::function<void(TFrmZyshxSbJlMx&)>& check) {
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      check(dynamic_cast<TFrmZyshxSbJlMx&>(form));
      form.Close();
    });
    ShowZyshxSbJlMx(record, rows);
    EXPECT_TRUE(shown);
  }
};

// The two mixed cases prove the rule: "01" followed by "03" hides columns 3 and 4, and "03"
// followed by "01" shows them at 180 and 120, so the second row has no say.
TEST_F(RecordDetailDialogsTest, TheFirstRowsSourceDecidesTheLevyNoticeColumnsForAllRows) {
  struct Case {
    const char* first;
    const char* second;
    int noticeWidth, dateWidth;
  } const cases[] = {{"01", "03", 0, 0}, {"03", "01", 180, 120}, {"02", "02", 180, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    InConstruction(json::array({ConstructionRow(c.first, 0.005), ConstructionRow(c.second, "x")}),
                   [&](TFrmCjdwSbfSbJlMx& dialog) {
                     grid::TAdvStringGrid& grid = dialog.Grid();
                     EXPECT_EQ(grid.ColWidths(3), c.noticeWidth);
                     EXPECT_EQ(grid.ColWidths(4), c.dateWidth);
                     // Column 14 keeps its width in every case, so the source affects only the two
                     // notice columns. Two records and the header make three rows.
                     EXPECT_EQ(grid.ColWidths(14), 100);
                     ASSERT_EQ(grid.RowCount(), 3);
                     EXPECT_EQ(grid.FixedRows(), 1);
                   });
  }
}

TEST_F(RecordDetailDialogsTest, ConstructionRowsShowTheirTextsNamesAndNumbers) {
  InConstruction(json::array({ConstructionRow("03", 0.005), ConstructionRow("02", "x")}),
                 [&](TFrmCjdwSbfSbJlMx& dialog) {
                   grid::TAdvStringGrid& grid = dialog.Grid();
                   // One text for each of the 17 columns. "123456.789" is rounded to "123456.79",
                   // the rate 0.005 is shown as "0.5%", and the empty item codes stay empty. The
                   // row has no tax office code; InConstruction passes 14403050000 to the dialog.
                   const std::vector<std::string> first = {
                       "1",          "DW001",      "GC2024001", "ZJ0001",   "2024-06-30", "2024-01-01",
                       "2024-01-31", "123456.79",  "0.5%",      "617.28",   "工伤保险费", "",
                       "",           "征集信息",   "补缴",      "国家税务总局深圳市南山区税务局",
                       "深圳市社会保险基金管理局南山分局"};
                   for (int col = 0; col < static_cast<int>(first.size()); ++col) {
                     EXPECT_EQ(grid.Cells(col, 1), first[static_cast<size_t>(col)]) << col;
                   }
                   EXPECT_EQ(grid.Cells(0, 2), "2");
                   EXPECT_EQ(grid.Cells(8, 2), "");  // a rate that is no number
                   // Column 13 names the source: "02" here, while "03" in the first row gives
                   // another text.
                   EXPECT_EQ(grid.Cells(13, 2), "特殊缴费");
                   // The picture is for looking at; nothing is checked against it.
                   vcl::RenderToPng(dialog, M7_BIN_DIR "/cjdw_sbf_sb_jl_mx.png");
                 });
}

// An empty array, an object and null all count as no rows. With no first row to decide, column 3
// keeps its full 180, and only the header row remains.
TEST_F(RecordDetailDialogsTest, NoConstructionRowsLeaveTheHeaderAndTheWidthsAsTheyAre) {
  for (const json& rows : {json::array(), json::object(), json()}) {
    InConstruction(rows, [&](TFrmCjdwSbfSbJlMx& dialog) {
      EXPECT_EQ(dialog.Grid().RowCount(), 1);
      EXPECT_EQ(dialog.Grid().ColWidths(3), 180);
      EXPECT_EQ(dialog.Grid().Cells(1, 0), "单位编号");
    });
  }
}

// The state counts as declared both as the text "1" and as the number 1; "2", another text or a
// missing member hides the button. A declared record without rows shows the button but disabled.
TEST_F(RecordDetailDialogsTest, OnlyADeclaredInjuryRecordHasThePrintButton) {
  struct Case {
    json record;
    bool withRows, visible, enabled;
  } const cases[] = {
      {{{"sbzt0", "1"}}, true, true, true},  {{{"sbzt0", 1}}, false, true, false},
      {{{"sbzt0", "2"}}, true, false, false}, {{{"sbzt0", "是"}}, true, false, false},
      {json::object(), true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.dump());
    const json rows = c.withRows ? json::array({InjuryRow("5", "10")}) : json::array();
    InInjury(c.record, rows, [&](TFrmZyshxSbJlMx& dialog) {
      EXPECT_EQ(dialog.btnPrint->Visible(), c.visible);
      if (c.visible) {
        EXPECT_EQ(dialog.btnPrint->Enabled(), c.enabled);
      } else {
        // Without the button the top panel is lowered to 18. The enabled state is not checked
        // here, as a hidden button cannot be clicked.
        EXPECT_EQ(dialog.pnlTop->Height(), 18);
      }
      EXPECT_EQ(dialog.Grid().RowCount(), c.withRows ? 2 : 1);
      if (c.withRows) {
        EXPECT_EQ(dialog.Grid().RowHeights(1), 40);
      }
    });
  }
}

// Minus one is treated as no value, while another negative stays: the "-1" amount shows empty but
// the quantity "-3" is displayed. Empty and unreadable texts show empty as well.
TEST_F(RecordDetailDialogsTest, InjuryRowsLeaveMinusOneAndUnreadableNumbersEmpty) {
  const json rows = json::array({InjuryRow("1200", "2345.6"), InjuryRow("", "-1"), InjuryRow("-3", "abc")});
  InInjury({{"sbzt0", "1"}}, rows, [&](TFrmZyshxSbJlMx& dialog) {
    grid::TAdvStringGrid& grid = dialog.Grid();
    ASSERT_EQ(grid.RowCount(), 4);
    // Columns 1 and 8 are hidden by a width of 0 but still count, so the column numbers below
    // include them.
    EXPECT_EQ(grid.ColWidths(1), 0);
    EXPECT_EQ(grid.ColWidths(8), 0);
    EXPECT_EQ(grid.Cells(2, 1), "工伤保险费");
    EXPECT_EQ(grid.Cells(7, 1), "1,234.50");
    EXPECT_EQ(grid.Cells(9, 1), "1,200");
    EXPECT_EQ(grid.Cells(10, 1), "2,345.60");
    EXPECT_EQ(grid.Cells(9, 2), "");
    EXPECT_EQ(grid.Cells(10, 2), "");
    EXPECT_EQ(grid.Cells(9, 3), "-3");
    EXPECT_EQ(grid.Cells(10, 3), "");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zyshx_sb_jl_mx.png");
  });
}

// The levy names come from the dictionary, so the print data needs the view services.
class ZyshxPrintDataTest : public RecordDetailDialogsTest {};

// The quantities add up to 1200 - 3 = 1,197, with the empty one and "x" adding nothing. The
// amounts give 2345.6 - 1 + 0.4 = 2,345.00, with "abc" left out. In the rows themselves "-3" and
// "-1" print empty, although the dialog's grid does show "-3".
TEST_F(ZyshxPrintDataTest, NegativesStayOutOfTheRowsButCountInTheTotals) {
  vcl::TClientDataSet data;
  // The fields must be defined before the first fill, and they stay in place for the second.
  DefineZyshxPrintFields(data);
  FillZyshxPrintData(json::array({InjuryRow("1200", "2345.6"), InjuryRow("", "-1"), InjuryRow("-3", "abc"),
                                  InjuryRow("x", "0.4")}),
                     data);
  const std::vector<std::vector<std::string>> expected = {
      {"1", "工伤保险费", "", "", "1,200", "1234.50", "2,345.60"},
      {"2", "工伤保险费", "", "", "", "1234.50", ""},
      {"3", "工伤保险费", "", "", "", "1234.50", ""},
      {"4", "工伤保险费", "", "", "", "1234.50", "0.40"},
      {"合 计", "——", "——", "——", "1,197", "——", "2,345.00"},
  };
  // Four rows and the totals line. The count is asserted first because the loop below steps
  // through the records in parallel with the expected ones.
  ASSERT_EQ(data.RecordCount(), static_cast<int>(expected.size()));
  data.First();
  for (const auto& row : expected) {
    std::vector<std::string> actual;
    for (const char* field : {"xh", "fz", "fkpm", "fkzm", "zdl", "jfbz", "yjfe"}) {
      actual.push_back(data.FieldByName(field).AsString());
    }
    EXPECT_EQ(actual, row);
    data.Next();
  }
  // Every print starts afresh.
  FillZyshxPrintData(json::array(), data);
  // The five earlier records are gone; the one left is the totals line, which is written even
  // without any rows.
  EXPECT_EQ(data.RecordCount(), 1);
}

TEST_F(RecordDetailDialogsTest, PrintingFillsTheFormsTextsAndShowsThePreview) {
  InstallInjuryTemplate();
  const json record = {{"sbzt0", "1"}, {"sbjbjgDm", "440305000"}, {"dwbh", "DW9001"},
                       {"swjgslrDm", "14403050001"}, {"sbrq", "2024-03-15"}};
  bool previewed = false;
  InInjury(record, json::array({InjuryRow("5", "10"), InjuryRow("7", "14.5")}), [&](TFrmZyshxSbJlMx& dialog) {
    // The preview opens while the injury dialog is still on screen, so its handler is registered
    // from inside the first one, just before the click that needs it.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
      form.Close();
    });
    dialog.btnPrintClick(nullptr);
    // The dialog can be used again once the preview is closed. Two rows and the totals line make
    // three records.
    EXPECT_TRUE(dialog.Enabled());
    EXPECT_EQ(dialog.dsZyshxSbJlMx.RecordCount(), 3);
    // A memo that is not in the template gives "<missing>", so a failed comparison says so instead
    // of following a null pointer.
    const auto memo = [&](const char* name) {
      auto* found = dialog.frxrprtZyshxSbjlMx.FindMemo(name);
      return found ? found->Text : std::string("<missing>");
    };
    // The period comes from the rows' months, widened to whole days: "2024-01" starts on the 1st,
    // and "2024-02" ends on the 29th because 2024 is a leap year.
    EXPECT_EQ(memo("mmoFkssq"), "费款所属期：2024年01月01日 至 2024年02月29日");
    // Searching backwards from position 0 tests only whether the text begins with the label; the
    // date after it is not compared.
    EXPECT_EQ(memo("mmoTbrq").rfind("填表日期：", 0), 0u);
    EXPECT_EQ(memo("mmo_ptqyzbmc"), "深圳市骑手平台有限公司");
    EXPECT_EQ(memo("mmo_nsrsbh"), "91440300MA5RIDER1X");
    EXPECT_EQ(memo("mmo_shbxjbjg"), "深圳市社会保险基金管理局南山分局");
    EXPECT_EQ(memo("mmo_shbxdh"), "DW9001");
    EXPECT_EQ(memo("mmoSlr"), "王受理");
    EXPECT_EQ(memo("mmoSlrq"), "2024年03月15日");
  });
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(services.TakeMessages().empty());
}

// Two clicks take two different paths: the first finds no template file, the second finds one that
// breaks off in the middle of a tag. Each must give one message and leave the dialog usable.
TEST_F(RecordDetailDialogsTest, AMissingOrMalformedTemplateIsNamedAndTheDialogStays) {
  const std::string path = SubAppFile("Templates/print/职业伤害险缴费申报表.fr3");
  const json record = {{"sbzt0", "1"}};
  InInjury(record, json::array({InjuryRow("5", "10")}), [&](TFrmZyshxSbJlMx& dialog) {
    dialog.btnPrintClick(nullptr);
    fs::create_directories(fs::path(path).parent_path());
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before the next click reads it.
    std::ofstream(path) << "<report><page";
    dialog.btnPrintClick(nullptr);
    EXPECT_TRUE(dialog.Enabled());
  });
  const auto messages = services.TakeMessages();
  // The count is asserted because the lines below index both messages. Only the beginning and the
  // end are compared, with lengths in bytes on both sides, so the Chinese characters need no
  // special care.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("缺少文件：", 0), 0u);
  EXPECT_NE(messages[0].find("职业伤害险缴费申报表.fr3"), std::string::npos);
  EXPECT_EQ(messages[1].rfind("加载", 0), 0u);
  EXPECT_EQ(messages[1].substr(messages[1].size() - std::string("异常。").size()), "异常。");
}

}  // namespace
}  // namespace velquor
