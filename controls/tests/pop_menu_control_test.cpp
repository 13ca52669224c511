// The pop-up menu control: which entries its list shows, how it opens and closes, what a chosen row reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/pop_menu_control.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/testing/test_driver.h"

namespace controls {
namespace {

// Puts a pop-up menu control on a form, drives it with simulated clicks and checks the list it
// opens: its entries, rows, size, events and painted pixels. The fixture builds a fresh control
// without entries for each test, and the tests fill it with records made by this helper. One click
// on the control opens the list and the next closes it, so a click in a test relies on the state
// the clicks before it left.
std::unique_ptr<TPopRec> Entry(const std::string& caption, bool visible = true, bool enabled = true) {
  auto entry = std::make_unique<TPopRec>();
  entry->Caption = caption;
  entry->Name = "mi" + caption;
  entry->Visible = visible;
  entry->Enabled = enabled;
  return entry;
}

class PopControlFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 400, 300);
    form->SetColor(vcl::clWhite);
    pop = vcl::Create<TPopControl>(form.get());
    pop->SetParent(form.get());
    pop->SetBounds(20, 20, 120, 32);
    pop->SetText("导出");
    // Copies the record's name into a string, so the checks need no pointer to the record after
    // the event.
    pop->OnPopSelect = [this](vcl::TObject* sender, const TPopRec* data) {
      selectedBy = sender;
      selected = data->Name;
    };
    form->Show();
  }
  TFrmPopMenuControl& List() { return pop->PopForm(); }
  // Hits the label lying on the row, not the row itself, so the row has to respond to clicks on
  // its child too.
  void ClickRowLabel(int index) { driver.Click(*List().Row(index).Controls(0)); }

  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TPopControl* pop = nullptr;
  vcl::TObject* selectedBy = nullptr;
  std::string selected;
};

TEST_F(PopControlFixture, ListsTheVisibleEntriesUnderTheControlAndTogglesOnClicks) {
  driver.Click(*pop);
  EXPECT_FALSE(List().Visible());  // no entry: no list
  pop->AddItem(Entry("导出Excel"));
  pop->AddItem(Entry("隐藏的", false));
  pop->AddItem(Entry("导出PDF", true, false));
  pop->AddItem(nullptr);  // ignored
  // The hidden entry is stored as well; only the null one is dropped, hence 3 after four calls.
  EXPECT_EQ(List().Entries().size(), 3u);
  driver.Click(*pop);
  ASSERT_TRUE(List().Visible());
  EXPECT_EQ(List().Left(), pop->ClientOrigin().X);
  EXPECT_EQ(List().Top(), pop->ClientOrigin().Y + 32);
  ASSERT_EQ(List().RowCount(), 2);
  // Two rows of 26 plus 10 above and 10 below make 72.
  EXPECT_EQ(List().Height(), 2 * 26 + 20);
  EXPECT_EQ(List().Width(), 120);  // captions narrower than the control
  EXPECT_EQ(List().Row(1).Top(), 10 + 26);
  auto& disabled = static_cast<vcl::TLabel&>(*List().Row(1).Controls(0));
  EXPECT_EQ(disabled.Caption(), "导出PDF");
  EXPECT_EQ(disabled.Font().Color(), 10066329);
  driver.Click(*pop);  // a second click closes it
  EXPECT_FALSE(List().Visible());
}

TEST_F(PopControlFixture, ChoosingARowReportsItsCopyUnlessItIsDisabled) {
  pop->AddItem(Entry("添加"));
  pop->AddItem(Entry("导入", true, false));
  driver.Click(*pop);
  ClickRowLabel(1);
  // A disabled row closes the list but raises no event, so the name stays empty and the control
  // must be clicked again to reopen the list.
  EXPECT_FALSE(List().Visible());
  EXPECT_EQ(selected, "");
  driver.Click(*pop);
  driver.Click(List().Row(0));
  EXPECT_EQ(selected, "mi添加");
  EXPECT_EQ(selectedBy, &List().Row(0));
  // The listed records are separate objects from the stored entries, so their addresses differ.
  const TPopRec* copy = List().Listed()[0].get();
  EXPECT_NE(copy, List().Entries()[0].get());
}

TEST_F(PopControlFixture, ShowMaxCountAndEntriesAllHidden) {
  pop->AddItem(Entry("甲", false));
  driver.Click(*pop);
  EXPECT_TRUE(List().Visible());  // opens, without rows
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(List().Height(), 20);
  driver.Click(*pop);
  pop->AddItem(Entry("乙"));
  pop->AddItem(Entry("一个相当长的操作名称，比按钮宽得多"));
  // The hidden first entry does not use up the limit: of the three entries, the first visible one
  // takes the single row.
  pop->SetShowMaxCount(1);
  driver.Click(*pop);
  ASSERT_EQ(List().RowCount(), 1);
  EXPECT_EQ(static_cast<vcl::TLabel&>(*List().Row(0).Controls(0)).Caption(), "乙");
  EXPECT_EQ(List().Width(), 120);  // only the listed rows count for the width
  driver.Click(*pop);
  // A limit above the entry count lets the long caption in, and the list grows past the control's
  // 120.
  pop->SetShowMaxCount(1000);
  driver.Click(*pop);
  EXPECT_GT(List().Width(), 120);
  pop->ClearItems();
  EXPECT_TRUE(List().Entries().empty() && List().Listed().empty() && List().RowCount() == 0);
}

TEST_F(PopControlFixture, PressElsewhereClosesAndCustomClickReplacesTheList) {
  pop->AddItem(Entry("添加"));
  driver.Click(*pop);
  ASSERT_TRUE(List().Visible());
  // This point lies outside the control, which covers 20 to 139 across and 20 to 51 down.
  vcl::InputDispatcher().Click(*form, 300, 250);
  EXPECT_FALSE(List().Visible());
  int custom = 0;
  pop->OnCustomClick = [&](vcl::TObject*) { ++custom; };
  driver.Click(*pop);
  EXPECT_EQ(custom, 1);
  EXPECT_FALSE(List().Visible());
}

TEST_F(PopControlFixture, LooksOfTheTwoKindsAndDisabled) {
  pop->SetText("");
  pop->SetDefaultText("请选择");
  vcl::Surface usual = vcl::RenderToSurface(*form);
  EXPECT_EQ(usual.Pixel(20 + 10, 20 + 3), 14382133);
  // In whole numbers (32 - 5) / 2 is 13, so the apex is at row 20 + 13 + 5 = 38, column 125.
  EXPECT_EQ(usual.Pixel(20 + 120 - 15, 20 + (32 - 5) / 2 + 5), vcl::clWhite);  // the V's apex
  // The blue fills the whole client area; the corner patterns stand on the frame rectangle, which ends one
  // pixel in from the right and bottom, so the last column and row stay blue.
  for (const vcl::TPoint corner : {vcl::TPoint{20, 20}, vcl::TPoint{20 + 118, 20}, vcl::TPoint{20, 20 + 30},
                                   vcl::TPoint{20 + 118, 20 + 30}}) {
    EXPECT_EQ(usual.Pixel(corner.X, corner.Y), vcl::clWhite) << corner.X << "," << corner.Y;
  }
  for (int y = 20; y < 20 + 32; ++y) EXPECT_EQ(usual.Pixel(20 + 119, y), 14382133) << y;
  for (int x = 20; x < 20 + 120; ++x) EXPECT_EQ(usual.Pixel(x, 20 + 31), 14382133) << x;
  pop->SetButtonKind(bkUnUsually);
  EXPECT_EQ(pop->Font().Color(), 15893825);
  vcl::Surface unusual = vcl::RenderToSurface(*form);
  EXPECT_EQ(unusual.Pixel(20 + 60, 20), 15893825);  // the frame
  EXPECT_EQ(unusual.Pixel(20 + 60, 20 + 3), vcl::clWhite);
  pop->SetEnabled(false);
  // A surface keeps the look it was rendered with, so each change needs a new one.
  vcl::Surface disabled = vcl::RenderToSurface(*form);
  EXPECT_EQ(disabled.Pixel(20 + 60, 20), 15000804);
  EXPECT_EQ(disabled.Pixel(20 + 120 - 15, 20 + (32 - 5) / 2 + 5), 14013909);
}

}  // namespace
}  // namespace controls
