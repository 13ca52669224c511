// The data grid frame: column definitions from the design columns, loading with serial numbers, check
// boxes and row keys, the announced row count and the merging of equal keys, the failures of a load, the
// link words of a cell, and copying a template to a file the user picks without replacing any.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "rtl/exception.h"
#include "rtl/tests/test_files.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/widgets/data_grid_view.h"
#include "velquor/core/save_template_as.h"

namespace velquor {
namespace {

// A column as the form designer would leave it: the constructor below puts field into the column's
// hint and kind into its tag, where LoadColumnDefs finds them.
struct DesignColumn {
  const char* caption;
  const char* field;
  int width;
  TZbFieldType kind;
  bool visible;
};

class DataGridViewTest : public ::testing::Test {
protected:
  DataGridViewTest() {
    host = vcl::Create<vcl::TForm>(nullptr);
    host->SetBounds(0, 0, 900, 500);
    frame = vcl::Create<TFrameDataGridView>(host);
    frame->SetParent(host);
    // The hidden "yc" gets no grid column, so the tests count xz 0, xh 1, dwbh 2, je 3 and cz 4.
    const DesignColumn columns[] = {{"", "xz", 40, TFTCheck, true},        {"序号", "xh", 50, TFTSerial, true},
                                    {"单位", "dwbh", 120, TFTText, true},  {"隐藏", "yc", 60, TFTText, false},
                                    {"金额", "je", 100, TFTNumber, true},  {"操作", "cz", 120, TFTButton, true}};
    for (const DesignColumn& design : columns) {
      grid::TVirtualTreeColumn& column = frame->vtGldjList->Header().AddColumn();
      column.SetText(design.caption);
      column.SetHint(design.field);
      column.SetWidth(design.width);
      column.SetTag(design.kind);
      column.SetVisible(design.visible);
    }
    // Needs the header columns added above; the grid is then set up from the definitions it reads.
    frame->LoadColumnDefs(false);
    frame->InitGrid("TFrameDataGridViewTest");
  }
  // The host owns the frame and frees it too. This runs before the members go, so the services and
  // the driver are still there.
  ~DataGridViewTest() override { host->Free(); }

  // Loads rows of (unit, amount) with the keys given, announcing expected rows, merging on the unit.
  void Load(const std::vector<std::pair<std::string, std::string>>& rows, int expected, bool merge = true) {
    frame->ClearData(0);
    // "DWBH" is written in capitals on purpose to show that field names are found regardless of
    // case. Of the last two lists, the first names the fields whose values are compared and the
    // second the columns to merge.
    frame->beginUpdate({"DWBH", "je"}, expected, merge ? std::vector<std::string>{"dwbh"} : std::vector<std::string>{},
                       merge ? std::vector<std::string>{"dwbh", "xz"} : std::vector<std::string>{});
    for (const auto& [unit, amount] : rows) frame->AppendData({unit, amount}, "K" + unit, nullptr);
    frame->endUpdate();
  }
  grid::TAdvStringGrid& Grid() { return *frame->Grid(); }

  testing::ViewServices services;
  vcl::driver::TestDriver driver;
  vcl::TForm* host = nullptr;
  TFrameDataGridView* frame = nullptr;
};

TEST_F(DataGridViewTest, VisibleDesignColumnsBecomeDefinitionsWithTheirKindsAlignment) {
  // Six design columns less the hidden one.
  ASSERT_EQ(frame->FieldCount(), 5);
  EXPECT_EQ(frame->getFieldDef(2).FieldName, "dwbh");
  EXPECT_EQ(frame->getFieldDef(0).Alignment, 2);
  EXPECT_EQ(frame->getFieldDef(3).Alignment, 1);
  EXPECT_EQ(frame->getFieldDef(4).Alignment, 0);
  EXPECT_EQ(frame->IndexOfField("JE"), 3);
  EXPECT_EQ(frame->IndexOfField("yc"), -1);
  EXPECT_EQ(Grid().ColCount(), 5);
  EXPECT_EQ(Grid().Cells(2, 0), "单位");
  EXPECT_TRUE(Grid().HasCheckBox(0, 0));
  // Caught by hand instead of with EXPECT_THROW, so that the message can be compared as well.
  try {
    frame->getFieldDef(-1);
    ADD_FAILURE();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), " getFieldDef 异常，传入非法-1");
  }
  try {
    // Valid indexes are 0 to 4, so 5 is the first one past the end; the message gives the index
    // and the count.
    frame->getFieldDef(5);
    ADD_FAILURE();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), " getFieldDef 异常，取列越界：5/5");
  }
}

TEST_F(DataGridViewTest, RowsGetSerialsFromTheBaseCheckBoxesKeysAndTheWaitHint) {
  int data = 7;
  // The base for the serial numbers: the first row gets 50 + 1 and the third 53.
  frame->ClearData(50);
  frame->beginUpdate({"dwbh"}, 3);
  EXPECT_TRUE(services.host.platform->WaitHint().visible);
  EXPECT_EQ(services.host.platform->WaitHint().text, "正在加载数据");
  for (const char* unit : {"A", "B", "C"}) frame->AppendData({unit}, std::string("key") + unit, &data);
  frame->endUpdate();
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
  EXPECT_EQ(Grid().Cells(1, 1), "51");
  EXPECT_EQ(Grid().Cells(1, 3), "53");
  EXPECT_EQ(frame->GetRowKey(2), "keyB");
  EXPECT_EQ(frame->GetRowData(3), &data);
  // Three rows were loaded, so row 4 is past the end and gives null instead of raising.
  EXPECT_EQ(frame->GetRowData(4), nullptr);
  EXPECT_FALSE(frame->HasMerge());
  Grid().SetCheckBoxState(0, 2, true);
  EXPECT_TRUE(frame->IsRowChecked(2));
  // The header row and a row past the end both count as not checked.
  EXPECT_FALSE(frame->IsRowChecked(0));
  EXPECT_FALSE(frame->IsRowChecked(4));
  EXPECT_EQ(frame->GetCheckedCount(), 1);
  frame->ClearData(0);
  EXPECT_EQ(frame->CheckedCount, 0);
  // After a clear the grid still reports one data row, but with height 0, so nothing of it shows.
  EXPECT_EQ(frame->GetDataRowCount(), 1);
  EXPECT_EQ(Grid().RowHeights(1), 0);

  // The rows that come back after a clear carry nothing of the earlier load: no tick, no text.
  frame->beginUpdate({"je"}, 3);
  for (const char* amount : {"1", "2", "3"}) frame->AppendData({amount}, "", nullptr);
  frame->endUpdate();
  EXPECT_FALSE(frame->IsRowChecked(2));
  // The first load put "B" into this cell. The second one fills only je, so an old text would
  // still be seen here.
  EXPECT_EQ(Grid().Cells(2, 2), "");
  EXPECT_EQ(Grid().Cells(3, 2), "2");
}

TEST_F(DataGridViewTest, EqualKeysMergeOnlyWhenTheAnnouncedRowsAllArrive) {
  // Keys are compared without regard to case: rows 1 and 2 form one block, row 3 stands alone, and
  // rows 4 and 5 form another.
  Load({{"a1", "1"}, {"A1", "2"}, {"b", "3"}, {"c", "4"}, {"C", "5"}}, 5);
  EXPECT_TRUE(frame->HasMerge());
  EXPECT_EQ(Grid().CellSpan(2, 1).Y, 2);
  // Column 0 merges along with the unit, as "xz" is in the list of columns to merge.
  EXPECT_EQ(Grid().CellSpan(0, 1).Y, 2);
  EXPECT_EQ(Grid().CellSpan(2, 3).Y, 1);
  EXPECT_EQ(Grid().CellSpan(2, 4).Y, 2);
  // The amount is not in that list, so its cells stay single even inside a block.
  EXPECT_FALSE(Grid().IsMergedCell(3, 1));

  // Five rows are announced but three arrive, so the two equal "b" rows stay unmerged while all
  // three are kept.
  Load({{"a", "1"}, {"b", "2"}, {"b", "3"}}, 5);
  EXPECT_EQ(frame->GetDataRowCount(), 3);
  EXPECT_FALSE(Grid().IsMergedCell(2, 2));

  // With nothing announced and nothing loaded, only the header row is left.
  Load({}, 0);
  EXPECT_EQ(Grid().RowCount(), 1);
}

TEST_F(DataGridViewTest, UnknownFieldsAndWrongValueCountsRaiseAndAppendNothing) {
  frame->ClearData(0);
  try {
    frame->beginUpdate({"nope"}, 1);
    ADD_FAILURE();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "beginUpdate无法定位字段：nope");
  }
  // A merge field is looked up just like a data field, and an unknown one raises too.
  EXPECT_THROW(frame->beginUpdate({"dwbh"}, 1, {"missing"}, {}), rtl::Exception);
  // Works right after two failed calls, so a beginUpdate that raises leaves no load open.
  frame->beginUpdate({"dwbh", "je"}, 2);
  try {
    // Three values for the two fields announced; the row is refused as a whole.
    frame->AppendData({"a", "1", "extra"}, "", nullptr);
    ADD_FAILURE();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "AppendData时，传入字段列数与beginUpdate定义的不相符");
  }
  // The load is still open after the failed row, and ending it takes the wait hint away.
  frame->endUpdate();
  EXPECT_EQ(frame->GetDataRowCount(), 0);
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(DataGridViewTest, TheWordUnderTheMouseIsTheClickedLinkAndTicksAreCounted) {
  std::vector<std::string> clicked;
  frame->OnGridButtonClick = [&](grid::TAdvStringGrid*, const std::string& word, int row, int col) {
    // The handler gets row before col but the text puts the column first, so "删除@4,1" means column
    // 4, row 1.
    clicked.push_back(word + "@" + std::to_string(col) + "," + std::to_string(row));
  };
  std::vector<int> changes;
  // Records the count at the time of the event, which shows that it is updated before the handler
  // runs.
  frame->OnCheckBoxChange = [&](vcl::TObject*, int, int row, bool) { changes.push_back(frame->CheckedCount); };
  frame->ClearData(0);
  frame->beginUpdate({"cz"}, 2);
  frame->AppendData({JoinLinkWords({"修改", "删除"})}, "", nullptr);
  frame->AppendData({"查看"}, "", nullptr);
  frame->endUpdate();
  grid::TAdvStringGrid& grid = Grid();
  const vcl::TRect cell = grid.CellRect(4, 1);
  const int middleY = (cell.Top + cell.Bottom) / 2;
  // Measured in the grid's own font, so the points below hit the words whatever the font: the
  // second word starts at the cell's left edge plus firstWidth plus gap.
  const int firstWidth = vcl::MeasureText(grid.Font(), "修改").cx;
  const int gap = vcl::MeasureText(grid.Font(), "\xE3\x80\x80").cx;
  // Calls the grid's handler directly. GetLinkAt and the click below go by the last point given
  // here, so each check needs its own move first.
  const auto pointAt = [&](int x, int y) { grid.OnMouseMove(&grid, {}, x, y); };
  pointAt(cell.Left + 2, middleY);
  EXPECT_EQ(frame->GetLinkAt(1, 4), "修改");
  pointAt(cell.Left + firstWidth + gap + 2, middleY);
  EXPECT_EQ(frame->GetLinkAt(1, 4), "删除");
  // The pointer is still on the second word, so this click reports "删除".
  grid.OnClickCell(&grid, 1, 4);
  // The middle of the gap belongs to neither word.
  pointAt(cell.Left + firstWidth + gap / 2, middleY);
  EXPECT_EQ(frame->GetLinkAt(1, 4), "");
  // Within the first word's width but above its text, so the height counts too.
  pointAt(cell.Left + 2, cell.Top + 1);
  EXPECT_EQ(frame->GetLinkAt(1, 4), "");
  // Column 2 holds plain text and has no links.
  EXPECT_EQ(frame->GetLinkAt(1, 2), "");
  EXPECT_EQ(clicked, std::vector<std::string>{"删除@4,1"});

  // The driver's clicks go through the form, so it is shown first.
  host->Show();
  // The header's check box ticks both rows with a single event, count 2. The next click unticks
  // row 2, count 1, and leaves row 1 ticked.
  driver.ClickCell(*host, "grdData", 0, 0);
  driver.ClickCell(*host, "grdData", 0, 2);
  EXPECT_EQ(changes, (std::vector<int>{2, 1}));
  EXPECT_TRUE(frame->IsRowChecked(1));
  EXPECT_FALSE(frame->IsRowChecked(2));
}

TEST(DataGridLinkWordsTest, WordsSplitAtIdeographicSpacesWithoutEmptyOnes) {
  const std::string space = "\xE3\x80\x80";
  EXPECT_EQ(JoinLinkWords({"修改", "删除"}), "修改" + space + "删除");
  EXPECT_EQ(JoinLinkWords({}), "");
  // An ordinary space does not split, so "查看 明细" stays one word. Leading, doubled and trailing
  // ideographic spaces add no empty words.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"修改" + space + "删除", {"修改", "删除"}},
      {"查看 明细", {"查看 明细"}},
      {space + "修改" + space + space + "删除" + space, {"修改", "删除"}},
      {"", {}}};
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitLinkWords(text), words) << text;
}

TEST_F(DataGridViewTest, SaveTemplateAsCopiesOnceAndNeverReplacesAFile) {
  const std::string templates = GetModuleDir() + "Templates";
  // The process id keeps test runs at the same time from using each other's template.
  const std::string name = "data_grid_view_test_" + std::to_string(::getpid()) + ".xlsx";
  // True only when the folder was made here, which decides whether the cleanup removes it.
  const bool folderMade = std::filesystem::create_directories(templates);
  { std::ofstream(templates + "/" + name) << "template"; }
  // Cleans up in its destructor, so the template also goes when an ASSERT leaves the test early.
  struct Removed {
    std::string folder, path;
    bool folderMade;
    ~Removed() {
      std::filesystem::remove(path);
      if (folderMade) std::filesystem::remove(folder);
    }
  } removed{templates, templates + "/" + name, folderMade};
  rtl::testing::TempFolder folder;
  vcl::driver::TFileDialogAnswers files;
  std::string saved;

  // The chosen ".txt" is saved as ".xlsx", the template's own extension.
  files.Choose(folder.Path() + "/out.txt");
  ASSERT_TRUE(SaveTemplateAs("清册.xlsx", name, saved));
  EXPECT_EQ(saved, folder.Path() + "/out.xlsx");
  { std::ofstream(saved) << "mine"; }

  // The same path again, now holding "mine": the copy is refused and the content must stay.
  files.Choose(folder.Path() + "/out.xlsx");
  EXPECT_FALSE(SaveTemplateAs("清册.xlsx", name, saved));
  std::ifstream kept(folder.Path() + "/out.xlsx");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "mine");
  files.Cancel();
  EXPECT_FALSE(SaveTemplateAs("清册.xlsx", name, saved));
  EXPECT_FALSE(SaveTemplateAs("清册.xlsx", "missing_template.xlsx", saved));
  // Four more calls would not matter here: of the three refusals, the existing file and the
  // missing template each give a message, while cancelling gives none.
  EXPECT_EQ(services.TakeMessages(),
            (std::vector<std::string>{"\"" + folder.Path() + "/out.xlsx\"已经存在。", "模板文件不存在。"}));
}

}  // namespace
}  // namespace velquor
