// The detail-list window from its definition: refused definitions, row numbers, alignment, cell texts of
// every kind of member, the widths kept per layout, and how it was closed.

#include "velquor/widgets/show_detail_list.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/ini_file.h"
#include "rtl/json_parse.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

using nlohmann::json;

// The extension-details window of the construction-project views.
json ExtensionDetails() {
  // The columns cover every alignment case, including the unknown word "other", which comes out
  // right aligned. The colWidthSection value names the settings section that holds the column
  // widths.
  return rtl::ParseJson(R"({"title":"查看详情","frmWidth":660,"girdHint":"项目延期信息及追加金额信息：",
    "colWidthSection":"TFrmCjdwcbdjxxCx_mx","havexh":true,"Cols":[
    {"width":60,"caption":"序号","align":"center","field":"xh"},
    {"width":160,"caption":"追加金额","align":"right","field":"zjje"},
    {"width":120,"caption":"延期开始日期","align":"left","field":"yqksrq"},
    {"width":120,"caption":"延期终止日期","align":"left","field":"yqzzrq"},
    {"width":160,"caption":"申报时间","align":"other","field":"sbrq"}]})");
}

// Show queues a handler that copies what the open window displays into seen, changes one column
// width and clicks the named close control. The tests then check the copy, the returned answer and
// the settings file.
class ShowDetailListTest : public ::testing::Test {
protected:
  struct Seen {
    std::vector<std::vector<std::string>> cells;
    std::vector<vcl::TAlignment> dataAlign;
    vcl::TAlignment headerAlign = vcl::taLeftJustify;
    std::string title, hint;
    bool hintShown = false;
    int width = 0, topHeight = 0;
  };
  // Shows the list, reads it and closes it through the named control.
  bool Show(const json* definition, const json& rows, const std::string& closeBy,
            const TDetailCellTextEvent& event = nullptr) {
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& window = dynamic_cast<Tfrm_ShowDetailList&>(form);
      grid::TAdvStringGrid& g = *window.Grid();
      for (int r = 0; r < g.RowCount(); ++r) {
        // Rows are appended and never cleared, so a test can call Show once before its row numbers
        // go wrong.
        seen.cells.emplace_back();
        for (int c = 0; c < g.ColCount(); ++c) seen.cells.back().push_back(g.Cells(c, r));
      }
      grid::TVAlignment v{};
      // The grid's alignment event is called directly. It takes the row before the column, the
      // reverse of Cells, and row 0 is the header.
      g.OnGetAlignment(&g, 0, 0, seen.headerAlign, v);
      for (int c = 0; c < g.ColCount(); ++c) {
        vcl::TAlignment h{};
        g.OnGetAlignment(&g, 1, c, h, v);
        seen.dataAlign.push_back(h);
      }
      seen.title = window.lblSysTitle->Caption();
      seen.hint = window.lblHint->Caption();
      seen.hintShown = window.pnlHint->Visible();
      seen.width = window.Width();
      seen.topHeight = window.pnlTop->Height();
      // The width is changed while the window is open, so that finding 222 in the settings
      // afterwards proves it was saved on closing.
      g.SetColWidths(1, 222);
      driver.Click(form, closeBy);
    });
    return ShowDetailList(definition, rows, event);
  }

  testing::ViewServices services;
  vcl::driver::TestDriver driver;
  Seen seen;
};

TEST_F(ShowDetailListTest, ShowsRowsNumberedWithTheirAlignmentAndKeepsWidths) {
  json definition = ExtensionDetails();
  // The first row carries its own "xh" of 9, yet the cell shows 1: with havexh set, the row number
  // wins. The number 1200.5 and the string "300.00" keep their forms, null and absent members give
  // empty cells, and an object is shown as its JSON text.
  json rows = rtl::ParseJson(R"([{"xh":"9","zjje":1200.5,"yqksrq":"2026-01-01","sbrq":null},
                              {"zjje":"300.00","yqzzrq":"2026-06-30","sbrq":{"a":1}}])");
  EXPECT_TRUE(Show(&definition, rows, "pnlBackground.pnl_Bottom.btnClose"));
  ASSERT_EQ(seen.cells.size(), 3u);
  EXPECT_EQ(seen.cells[0], (std::vector<std::string>{"序号", "追加金额", "延期开始日期", "延期终止日期", "申报时间"}));
  EXPECT_EQ(seen.cells[1], (std::vector<std::string>{"1", "1200.5", "2026-01-01", "", ""}));
  EXPECT_EQ(seen.cells[2], (std::vector<std::string>{"2", "300.00", "", "2026-06-30", R"({"a":1})"}));
  EXPECT_EQ(seen.headerAlign, vcl::taCenter);
  EXPECT_EQ(seen.dataAlign, (std::vector<vcl::TAlignment>{vcl::taCenter, vcl::taRightJustify, vcl::taLeftJustify,
                                                          vcl::taLeftJustify, vcl::taRightJustify}));
  EXPECT_EQ(seen.title, "查看详情");
  EXPECT_EQ(seen.hint, "项目延期信息及追加金额信息：");
  EXPECT_TRUE(seen.hintShown);
  // The top panel is 34 pixels high with a hint and 18 without one.
  EXPECT_EQ(seen.topHeight, 34);
  EXPECT_EQ(seen.width, 660);
  EXPECT_EQ(rtl::IniFile(services.SettingsFile("M7")).ReadString("TFrmCjdwcbdjxxCx_mx", "col_1", ""), "222");
}

TEST_F(ShowDetailListTest, DefinitionsWithoutColumnsOpenNothing) {
  // Cols must be a non-empty array; an object, or a string that merely contains "[]", is refused.
  // So are a frmWidth that is no number and a definition that is itself an array.
  for (const char* text : {R"({"title":"x"})", R"({"Cols":{}})", R"({"Cols":[]})", R"({"Cols":"[]"})",
                           R"({"frmWidth":"wide","Cols":[{"field":"a"}]})", "[]"}) {
    json definition = rtl::ParseJson(text);
    EXPECT_FALSE(ShowDetailList(&definition, json::array())) << text;
  }
  EXPECT_FALSE(ShowDetailList(nullptr, json::array()));
  // No window was opened for any of them, which the false answers alone would not show.
  EXPECT_EQ(driver.ModalsShown().size(), 0u);
}

TEST_F(ShowDetailListTest, TheTitleCloseAnswersFalseAndDefaultsApply) {
  json definition = rtl::ParseJson(R"({"Cols":[{"width":80,"caption":"A"},{"width":80,"caption":"B","field":"b"}]})");
  json rows = rtl::ParseJson(R"([{"b":true,"a":1}])");
  // Closing by the title button answers false where the bottom button answers true, but the widths
  // are saved either way.
  EXPECT_FALSE(Show(&definition, rows, "pnlBackground.pnl_Titile.pnlSysTools.btn_Close"));
  EXPECT_EQ(seen.title, "查看详情");
  EXPECT_FALSE(seen.hintShown);
  EXPECT_EQ(seen.topHeight, 18);
  // Without havexh there is no row number, and the first column names no field, so its cell stays
  // empty even though the row has a member "a".
  EXPECT_EQ(seen.cells[1], (std::vector<std::string>{"", "true"}));
  // With no colWidthSection in the definition, the widths go to this default section.
  EXPECT_EQ(rtl::IniFile(services.SettingsFile("M7")).ReadString("FrmShowDetailList_0", "col_1", ""), "222");
}

TEST_F(ShowDetailListTest, TheViewsEventGivesTheTextsAndColumnsPast256AreRightAligned) {
  json definition = rtl::ParseJson(R"({"Cols":[]})");
  // This makes columns 0 to 256, all asking for left alignment. Column 255 is the last to get it;
  // 256 falls back to right.
  for (int i = 0; i < 257; ++i) definition["Cols"].push_back({{"width", 40}, {"align", "left"}, {"field", "f"}});
  json rows = rtl::ParseJson(R"([{"f":"01"}])");
  // The event receives the field name and the whole row, and the text it sets is what the cell
  // shows: "f=01" in place of "01".
  Show(&definition, rows, "pnlBackground.pnl_Bottom.btnClose",
       [](const std::string& field, const json& row, std::string& text) { text = field + "=" + row.value(field, ""); });
  EXPECT_EQ(seen.cells[1][0], "f=01");
  EXPECT_EQ(seen.dataAlign[255], vcl::taLeftJustify);
  EXPECT_EQ(seen.dataAlign[256], vcl::taRightJustify);
}

}  // namespace
}  // namespace velquor
