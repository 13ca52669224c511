// Drop-down source lists in a worksheet column: distinct sorted lines, the start row, the hidden column,
// a cursor's texts, and writer errors raised with the helper's prefix.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/grid_sheet.h"
#include "rtl/exception.h"
#include "velquor/core/xls_util.h"

namespace velquor {
namespace {

// Callers ask for one row more than they expect to be filled where they also want to see that
// nothing follows the last text.
std::vector<std::string> Column(const office::GridSheet& sheet, int column, int rows) {
  std::vector<std::string> texts;
  for (int r = 0; r < rows; ++r) texts.push_back(sheet.CellText(column, r));
  return texts;
}

// With both flags on, the repeated line goes in once, the trailing line break adds no empty entry,
// and the negative start row -2 is taken as row 0.
TEST(XlsUtilTest, SortedLinesGoInOnceFromTheStartRowAndTheColumnIsHidden) {
  office::GridSheet sheet("Sheet1");
  EXPECT_TRUE(TXlsUtil::addDropdown(sheet, 3, true, -2, true, "工伤\r\n养老\r\n失业\r\n养老\r\n"));
  EXPECT_EQ(Column(sheet, 3, 4), (std::vector<std::string>{"工伤", "失业", "养老", ""}));  // pinyin order
  EXPECT_TRUE(sheet.HiddenColumns().contains(3));

  // With both flags off, order and duplicates stay as given, the column stays visible, and start
  // row 2 puts the three lines in rows 2 to 4.
  office::GridSheet unsorted("Sheet1");
  EXPECT_TRUE(TXlsUtil::addDropdown(unsorted, 0, false, 2, false, "b\nA\nb"));
  EXPECT_EQ(Column(unsorted, 0, 5), (std::vector<std::string>{"", "", "b", "A", "b"}));
  EXPECT_TRUE(unsorted.HiddenColumns().empty());
}

class TextCursor : public TDropdownCursor {
public:
  explicit TextCursor(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  void First() override { at_ = 0; }
  bool Eof() const override { return at_ >= texts_.size(); }
  std::string Text() const override { return texts_.at(at_); }
  void Next() override { ++at_; }

private:
  std::vector<std::string> texts_;
  // At 99, Eof is already true for these short lists, so a writer that skips First writes nothing
  // and the test fails.
  size_t at_ = 99;  // First must be called
};

TEST(XlsUtilTest, TheCursorsTextsFillTheColumnFromRowZero) {
  office::GridSheet sheet("Sheet1");
  TextCursor texts({"乙", "甲", "乙"});
  // The 7 does not shift the texts, and unlike the sorted list the repeated one is kept.
  EXPECT_TRUE(TXlsUtil::addDropdownFromList(sheet, 1, 7, texts));
  EXPECT_EQ(Column(sheet, 1, 4), (std::vector<std::string>{"乙", "甲", "乙", ""}));
  EXPECT_TRUE(sheet.HiddenColumns().contains(1));
}

class FailingSheet : public office::GridSheet {
public:
  FailingSheet() : office::GridSheet("Sheet1") {}
  // Fails on the first cell written, which stands in for an error from deep inside the writer.
  void SetCellText(int, int, const std::string&) override { throw rtl::Exception("磁盘已满"); }
};

TEST(XlsUtilTest, WriterErrorsRaiseWithTheHelpersPrefix) {
  FailingSheet sheet;
  TextCursor texts({"甲"});
  // The unary plus turns each lambda into a plain function pointer, giving both the one type that
  // the list needs.
  for (auto write : {+[](FailingSheet& s, TextCursor&) { TXlsUtil::addDropdown(s, 0, true, 0, true, "甲"); },
                     +[](FailingSheet& s, TextCursor& t) { TXlsUtil::addDropdownFromList(s, 0, 0, t); }}) {
    try {
      write(sheet, texts);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      // Both entry points report under the same addDropdown prefix, including addDropdownFromList.
      EXPECT_EQ(e.Message(), "[TXlsUtil.addDropdown]磁盘已满");
    }
  }
}

}  // namespace
}  // namespace velquor
