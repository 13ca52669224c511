// The duplicate-declaration dialog: rows merged by their six keys in sorted order, the detail texts of
// both units, the caller's array sorted in place, and the ways out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/declaration/sbfcfsb_sjck_dialog.h"

namespace velquor {
namespace {

// One period fills both fkssqq and fkssqz, hence texts such as 2024-01~2024-01. codes is plain
// JSON so that a test can pass something other than a list.
nlohmann::json DuplicateOf(const std::string& xm, const std::string& xzlx, const std::string& ssq,
                           const std::string& jkgz, nlohmann::json codes) {
  return {{"xm", xm},       {"sfzjhm", "440301199001011234"}, {"xzlx_dm", xzlx}, {"fkssqq", ssq},
          {"fkssqz", ssq}, {"jkgz", jkgz},                    {"cfsbXzlxDmList", std::move(codes)}};
}

std::vector<std::string> RowTexts(grid::TAdvStringGrid& grid, int row) {
  std::vector<std::string> texts;
  for (int col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.Cells(col, row));
  return texts;
}

class DuplicatesDialogTest : public ::testing::Test {
protected:
  testing::ViewServices services;
  vcl::driver::TestDriver driver;
};

// Six entries become four rows. Li and LI merge because case is ignored in the keys, while the two
// 张三 entries stay apart through jkgz alone. The merged codes 310, 110 and 110, 210 are listed as
// 110, 210, 310, with 110 once.
TEST_F(DuplicatesDialogTest, EqualKeysMakeOneRowWithTheirCodesOnceAndDifferentKeysSeparateRowsInSortedOrder) {
  nlohmann::json duplicates = nlohmann::json::array({
      DuplicateOf("王五", "110", "2024-02", "01", {"310", "110"}),
      DuplicateOf("张三", "110", "2024-01", "02", nlohmann::json::array()),
      DuplicateOf("王五", "110", "2024-02", "01", {"110", "210"}),
      DuplicateOf("Li", "210", "2024-01", "02", {"210"}),
      DuplicateOf("LI", "210", "2024-01", "02", {"410"}),
      DuplicateOf("张三", "110", "2024-01", "01", "not a list"),
  });
  std::vector<std::vector<std::string>> rows;
  std::string caption;
  // Runs while ShowSbfcfsbSjck is blocked in the modal dialog, so the texts are copied out here
  // and compared after it returns.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmSbfcfsbSjck&>(form);
    caption = dialog.lblSysTitle->Caption();
    grid::TAdvStringGrid& grid = *dialog.Grid();
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    for (int row = 0; row < grid.RowCount(); ++row) rows.push_back(RowTexts(grid, row));
    dialog.btnLjtj->Click();
  });
  EXPECT_TRUE(ShowSbfcfsbSjck(duplicates));

  EXPECT_EQ(caption, "重复申报数据");
  // jkgz 01 gives the wording for other units, 02 the one for the own unit. An empty code list and
  // a value that is no list both lead to the vaguer text without insurance names.
  const std::vector<std::vector<std::string>> expected{
      {"序号", "职工姓名", "身份证件号码", "险种", "费款所属期", "详细信息"},
      {"1", "LI", "440301199001011234", "失业保险", "2024-01~2024-01", "本单位存在[失业保险，工伤保险]的应申报信息"},
      {"2", "张三", "440301199001011234", "企业职工基本养老保险", "2024-01~2024-01", "其他单位可能存在重复的应申报信息"},
      {"3", "张三", "440301199001011234", "企业职工基本养老保险", "2024-01~2024-01", "本单位可能存在重复的应申报信息"},
      {"4", "王五", "440301199001011234", "企业职工基本养老保险", "2024-02~2024-02",
       "其他单位存在[企业职工基本养老保险，失业保险，职工基本医疗保险]的应申报信息"},
  };
  EXPECT_EQ(rows, expected);
  // The caller's own array was sorted (byte order of the joined keys).
  ASSERT_EQ(duplicates.size(), 6u);
  EXPECT_EQ(duplicates[0]["xm"], "LI");
  EXPECT_EQ(duplicates[5]["xm"], "王五");
  // The wait hint must be gone by the time the dialog has returned.
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(DuplicatesDialogTest, OnlyConfirmContinuesAndAnEmptyArrayShowsNothing) {
  nlohmann::json none = nlohmann::json::array();
  // With no duplicates the result is true, as if confirmed, so the caller carries on without a
  // dialog.
  EXPECT_TRUE(ShowSbfcfsbSjck(none));
  EXPECT_TRUE(driver.ModalsShown().empty());

  nlohmann::json one = nlohmann::json::array({DuplicateOf("张三", "110", "2024-01", "02", {"110"})});
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmSbfcfsbSjck&>(form).btnCancel->Click(); });
  EXPECT_FALSE(ShowSbfcfsbSjck(one));
  // Closing the window counts as a refusal, just like Cancel.
  driver.OnNextModal([&](vcl::TCustomForm& form) { driver.Close(form); });
  EXPECT_FALSE(ShowSbfcfsbSjck(one));
}

TEST_F(DuplicatesDialogTest, TheButtonsStayCentredTogetherWhenTheBarResizes) {
  nlohmann::json one = nlohmann::json::array({DuplicateOf("张三", "110", "2024-01", "02", {"110"})});
  driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmSbfcfsbSjck&>(form);
    // The odd width covers the integer division: a bar 801 wide gives (801 - 180) / 2 = 310, with
    // the half pixel dropped.
    for (int width : {1000, 801}) {
      dialog.SetWidth(width);
      // Called directly so that the layout is computed before the positions are read.
      dialog.pnl_BottomResize(nullptr);
      // Two buttons of 85 and a gap of 10 make a block of 180. On a bar 1000 wide it starts at
      // 410, and Cancel follows 85 + 10 further on, at 505.
      const int left = (dialog.pnl_Bottom->Width() - 85 - 85 - 10) / 2;
      EXPECT_EQ(dialog.btnLjtj->Left(), left) << width;
      EXPECT_EQ(dialog.btnCancel->Left(), left + 95) << width;
    }
    // Ends the modal loop; without it the call below would not return.
    dialog.btnCancel->Click();
  });
  ShowSbfcfsbSjck(one);
}

}  // namespace
}  // namespace velquor
