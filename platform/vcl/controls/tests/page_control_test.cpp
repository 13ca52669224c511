/*
 * Drives a three-page TPageControl on a shown form and checks which page is active, where tabs and
 * pages lie, and which events fire. The fixture's handlers write to one shared log, so the order
 * of its entries is the order of the calls. Clicks travel through the input dispatcher as a user's
 * would, while other tests call the control directly, and the two paths fire different events. The
 * last test builds a second control to follow the steps of loading a layout.
 */
#include "vcl/controls/page_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"

namespace vcl {
namespace {

// A form with a page control of three pages; page events are logged.
class PageControlFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
    pages = new TPageControl(form.get());
    pages->SetParent(form.get());
    pages->SetBounds(10, 10, 300, 200);
    pages->SetTabHeight(20);
    pages->SetTabWidth(50);
    for (const char* name : {"first", "second", "third"}) {
      auto* sheet = new TTabSheet(form.get());
      sheet->SetName(name);
      sheet->SetCaption(name);
      sheet->SetPageControl(pages);
      // The click test compares the whole log without clearing it first, so SetUp has to end with
      // the log empty. Attaching a sheet's handlers before it joins the control could add entries.
      sheet->OnShow = [this, name](TObject*) { log.push_back(std::string("show ") + name); };
      sheet->OnHide = [this, name](TObject*) { log.push_back(std::string("hide ") + name); };
      sheets.push_back(sheet);
    }
    pages->OnChanging = [this](TObject*, bool& allow) {
      // The old page is still the active one while this event runs; OnChange below already sees
      // the new one.
      log.push_back("changing from " + pages->ActivePage()->Name());
      allow = allowChange;
    };
    pages->OnChange = [this](TObject*) { log.push_back("change to " + pages->ActivePage()->Name()); };
    form->Show();
  }

  // A click on the middle of a tab, in form coordinates.
  void ClickTab(int tabIndex) {
    // TabRect is relative to the page control, so its position is added: tab 1 is 52..102 by
    // 2..22, its middle (77, 12), and the click lands at (87, 22) on the form.
    TRect tab = pages->TabRect(tabIndex);
    InputDispatcher().Click(*form, pages->Left() + (tab.Left + tab.Right) / 2,
                            pages->Top() + (tab.Top + tab.Bottom) / 2);
  }

  std::unique_ptr<TForm, Freer> form;
  TPageControl* pages;
  std::vector<TTabSheet*> sheets;
  std::vector<std::string> log;
  bool allowChange = true;
};

TEST_F(PageControlFixture, TheFirstPageShowsAndEveryPageCoversTheDisplayArea) {
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_TRUE(sheets[0]->Visible());
  EXPECT_FALSE(sheets[1]->Visible());
  TRect display{4, 24, 296, 196};  // 4 pixels of border, tabs of 20 above
  EXPECT_EQ(pages->DisplayRect(), display);
  for (TTabSheet* sheet : sheets) EXPECT_EQ(sheet->BoundsRect(), display);
  EXPECT_EQ(sheets[2]->PageIndex(), 2);
  EXPECT_EQ(pages->TabRect(1), (TRect{52, 2, 102, 22}));
}

TEST_F(PageControlFixture, ClickingATabAsksThenChangesAndCanBeRefused) {
  ClickTab(1);
  EXPECT_EQ(pages->ActivePage(), sheets[1]);
  // The new page is shown before the old one is hidden, and OnChange comes after both.
  EXPECT_EQ(log, (std::vector<std::string>{"changing from first", "show second", "hide first", "change to second"}));
  log.clear();
  allowChange = false;
  ClickTab(2);
  EXPECT_EQ(pages->ActivePage(), sheets[1]);
  EXPECT_EQ(log, (std::vector<std::string>{"changing from second"}));
  log.clear();
  ClickTab(1);  // the tab of the page already shown: nothing to ask
  EXPECT_TRUE(log.empty());
}

TEST_F(PageControlFixture, ChoosingAPageFromCodeFiresNoChangeEvents) {
  pages->SetActivePageIndex(2);
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  EXPECT_EQ(log, (std::vector<std::string>{"show third", "hide first"}));
  // A second control with a page of its own supplies a valid sheet that belongs elsewhere; passing
  // it must leave the active page alone.
  std::unique_ptr<TPageControl, Freer> other(vcl::Create<TPageControl>(nullptr));
  auto* foreign = new TTabSheet(other.get());
  foreign->SetPageControl(other.get());
  pages->SetActivePage(foreign);  // not one of its pages
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  pages->SetActivePageIndex(-1);
  EXPECT_EQ(pages->ActivePage(), nullptr);
  EXPECT_FALSE(sheets[2]->Visible());
}

TEST_F(PageControlFixture, HiddenTabsAreSkippedButTheirPagesCanStillBeShown) {
  sheets[1]->SetTabVisible(false);
  EXPECT_EQ(sheets[1]->TabIndex(), -1);
  EXPECT_EQ(sheets[2]->TabIndex(), 1);
  pages->SelectNextPage(true);
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  pages->SelectNextPage(true);  // wraps round
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  // The last argument says whether hidden tabs are skipped. With false, going back from the first
  // page wraps to the third, and going forward stops at the second although its tab is hidden.
  EXPECT_EQ(pages->FindNextPage(sheets[0], false, false), sheets[2]);
  EXPECT_EQ(pages->FindNextPage(sheets[0], true, false), sheets[1]);
  pages->SetActivePage(sheets[1]);
  EXPECT_TRUE(sheets[1]->Visible());
  EXPECT_EQ(pages->TabIndex(), -1);

  // With every tab hidden the strip goes and the pages take its room.
  sheets[0]->SetTabVisible(false);
  sheets[2]->SetTabVisible(false);
  EXPECT_EQ(pages->DisplayRect(), (TRect{4, 4, 296, 196}));
  EXPECT_EQ(sheets[1]->BoundsRect(), (TRect{4, 4, 296, 196}));
  // Point (30, 10) would lie on the first tab, 2..52 by 2..22, if the strip were still there.
  EXPECT_EQ(pages->PageAtTab(30, 10), nullptr);
  EXPECT_EQ(pages->FindNextPage(sheets[1], true, true), nullptr);
}

TEST_F(PageControlFixture, PagesLeaveInOrderAndTheNextVisibleOneTakesOver) {
  // The order is now third, first, second, which decides who takes over when the first page is
  // freed.
  sheets[2]->SetPageIndex(0);
  EXPECT_EQ(pages->Pages(0), sheets[2]);
  EXPECT_EQ(sheets[0]->PageIndex(), 1);
  sheets[1]->SetTabVisible(false);
  sheets[0]->Free();  // active; after it come second (tab hidden) and, wrapping, third
  ASSERT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  // Detaching a sheet takes it out of the page list but does not destroy it, so the test can still
  // free it below.
  sheets[2]->SetPageControl(nullptr);
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(pages->ActivePage(), nullptr);  // the one left has no tab to show
  EXPECT_THROW(pages->Pages(1), rtl::EOutOfRange);
  sheets[2]->Free();
}

TEST_F(PageControlFixture, ALayoutNamesTheActivePageBeforeThePagesExist) {
  std::unique_ptr<TPageControl, Freer> loaded(vcl::Create<TPageControl>(form.get()));
  loaded->BeginLoading();
  // Between BeginLoading and Loaded a name with no matching page is accepted and resolved later;
  // after Loaded the same kind of name throws, as the last check shows.
  loaded->SetPropText("ActivePage", "pageB");
  for (const char* name : {"pageA", "pageB"}) {
    auto* sheet = new TTabSheet(form.get());
    sheet->SetName(name);
    sheet->SetParent(loaded.get());
  }
  loaded->Loaded();
  EXPECT_EQ(loaded->GetPropText("ActivePage"), "pageB");
  EXPECT_EQ(loaded->GetPropText("ActivePageIndex"), "1");
  EXPECT_THROW(loaded->SetPropText("ActivePage", "pageC"), rtl::EPropertyError);
}

}  // namespace
}  // namespace vcl
