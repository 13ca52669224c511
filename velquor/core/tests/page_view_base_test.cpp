// The paged view base on a test view of 120 records: page moves, the stored page size and its bad
// values, and the view opened by the host's main frame through the view centre, rendered to a PNG.

#include "velquor/core/page_view_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/png_image_button.h"
#include "grid/adv_string_grid.h"
#include "host/main_frame.h"
#include "rtl/format.h"
#include "rtl/ini_file.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/page_dlg_base.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

namespace velquor {
namespace {

// A list view over records numbered 1..n: each page shows its records' numbers in a grid.
class TRecordsView : public Tfrm_PageViewBase {
public:
  // The view centre builds the view from its registered class and hands back a window handle, so
  // the constructor leaves the typed pointer in last for the tests to pick up.
  TRecordsView(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
    last = this;
  }
  static const TViewClass& StaticClass() {
    static const auto cls = MakeViewClass<TRecordsView>("TRecordsView", &Tfrm_PageViewBase::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Stands in for a real query. The grid and FRecordCount must be in place before the page count
  // is worked out and page 1 is loaded. With 0 records no page is loaded, so loads stays 0.
  void Query(int32_t records) {
    grid = vcl::Create<grid::TAdvStringGrid>(this);
    grid->SetParent(this);
    grid->SetAlign(vcl::alClient);
    FRecordCount = records;
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {records}));
    CalcPageCount();
    if (records > 0) GotoPage(1);
  }

  // The base moves to the page first, then the page's record numbers are gathered in shown and
  // copied to the grid. loads counts the calls, which lets a test tell a reload from a move that
  // did nothing. The result is false for a page without records.
  bool GotoPage(int32_t page) override {
    Tfrm_PageViewBase::GotoPage(page);
    ++loads;
    shown.clear();
    // Row indexes start at 0 and record numbers at 1. Page 3 of 120 records at 50 a page runs from
    // index 100 and is stopped by FRecordCount at 119, giving records 101 to 120. The index is 64
    // bits wide because a start row can pass the 32-bit range; a negative start ends the loop at
    // once.
    for (int64_t i = FirstRowIndex(page); i >= 0 && i < FRecordCount && i < FirstRowIndex(page + 1); ++i) {
      shown.push_back(static_cast<int>(i) + 1);
    }
    // Query makes the grid, so a page move before it has nothing to fill. Row 0 is left for the
    // heading, hence one row more than there are records.
    if (grid != nullptr) {
      grid->SetRowCount(static_cast<int>(shown.size()) + 1);
      for (size_t r = 0; r < shown.size(); ++r) grid->SetCells(0, static_cast<int>(r) + 1, std::to_string(shown[r]));
    }
    return !shown.empty();
  }

  grid::TAdvStringGrid* grid = nullptr;
  std::vector<int> shown;
  int loads = 0;
  // Set by each construction and not cleared when a view is freed, so read it just after opening a
  // view.
  static inline TRecordsView* last = nullptr;
};

constexpr char kMenuCode[] = "98-02-01-00";

class PageViewBaseTest : public ::testing::Test {
protected:
  PageViewBaseTest() { RegisterViewClass(&TRecordsView::StaticClass(), ViewId(kMenuCode)); }
  // Frees the views that Open collected. This body runs before the members are destroyed, so
  // services and driver still exist while the views go.
  ~PageViewBaseTest() override {
    for (auto* view : views) view->Free();
  }

  // Opens the view by its menu code as the host would, then notes it for the destructor before
  // loading the records.
  TRecordsView* Open(int32_t records) {
    InternalViewCenter(nullptr, kMenuCode, "");
    views.push_back(TRecordsView::last);
    TRecordsView::last->Query(records);
    return TRecordsView::last;
  }
  // Call this before Open when the view is to start with the stored size; a view already open
  // keeps its own.
  void StorePageSize(const std::string& text) {
    rtl::IniFile(services.SettingsFile("M7")).WriteString("system", "pagesize", text);
  }
  std::string StoredPageSize() {
    return rtl::IniFile(services.SettingsFile("M7")).ReadString("system", "pagesize", "<none>");
  }
  void Choose(TRecordsView& view, const std::string& size) { driver.Pick(view, "pnlPageContrl.cbbPageSize", size); }

  testing::ViewServices services;
  vcl::driver::TestDriver driver;
  std::vector<TRecordsView*> views;
};

// 120 records at 50 a page make pages of 50, 50 and 20. Moving back from page 1 or on from page 3
// must leave the page as it is.
TEST_F(PageViewBaseTest, HundredTwentyRecordsPageByFiftyAndAHundred) {
  TRecordsView* view = Open(120);
  EXPECT_EQ(view->FPageSize, 50);
  EXPECT_EQ(view->FPageCount, 3);
  EXPECT_EQ(view->lblPageInfo->Caption(), "1/3");
  driver.Click(*view, "pnlPageContrl.pnlPageInfo.imgPagePrev");
  EXPECT_EQ(view->FCurPage, 1);
  driver.Click(*view, "pnlPageContrl.pnlPageInfo.imgPageNext");
  driver.Click(*view, "pnlPageContrl.pnlPageInfo.imgPageNext");
  EXPECT_EQ(view->lblPageInfo->Caption(), "3/3");
  EXPECT_EQ(view->shown.front(), 101);
  EXPECT_EQ(view->shown.back(), 120);
  int loads = view->loads;
  driver.Click(*view, "pnlPageContrl.pnlPageInfo.imgPageNext");
  EXPECT_EQ(view->loads, loads);

  // The view stands on page 3, but at 100 a page there are just 2 pages, so it must fall back to
  // page 2 with records 101 to 120, loading once and storing the new size.
  Choose(*view, "100");
  EXPECT_EQ(view->FPageCount, 2);
  EXPECT_EQ(view->FCurPage, 2);
  EXPECT_EQ(view->lblPageInfo->Caption(), "2/2");
  EXPECT_EQ(view->shown.front(), 101);
  EXPECT_EQ(view->loads, loads + 1);
  EXPECT_EQ(StoredPageSize(), "100");

  // The size in force again: no reload, no write.
  StorePageSize("marker");
  // Any write would replace the marker in the settings file, so finding it again proves that
  // nothing was stored.
  view->ApplyPageSize();
  EXPECT_EQ(view->loads, loads + 1);
  EXPECT_EQ(StoredPageSize(), "marker");
}

TEST_F(PageViewBaseTest, NoRecordsShowZeroOfZeroAndAChosenSizeGoesToPageZero) {
  TRecordsView* view = Open(0);
  EXPECT_EQ(view->lblPageInfo->Caption(), "0/0");
  driver.Click(*view, "pnlPageContrl.pnlPageInfo.imgPageNext");
  driver.Click(*view, "pnlPageContrl.pnlPageInfo.imgPagePrev");
  EXPECT_EQ(view->loads, 0);
  // Choosing a size reloads even without records: the view goes to page 0, which counts as one
  // load and shows nothing.
  Choose(*view, "200");
  EXPECT_EQ(view->FCurPage, 0);
  EXPECT_EQ(view->loads, 1);
  EXPECT_TRUE(view->shown.empty());
}

TEST_F(PageViewBaseTest, StoredPageSizesAndTheirBadValues) {
  struct Case {
    const char* stored;
    int32_t size;
    int index;  // chosen item, -1 none
  };
  // A number outside the list, such as 30, is kept with no item chosen. Empty text, letters and a
  // number too large for 32 bits fall back to 50, the first item. 0 and -5 are raised to 1.
  for (const Case& c : {Case{"30", 30, -1}, Case{"", 50, 0}, Case{"abc", 50, 0}, Case{"0", 1, -1},
                        Case{"-5", 1, -1}, Case{"99999999999", 50, 0}, Case{"500", 500, 3}}) {
    StorePageSize(c.stored);
    TRecordsView* view = Open(10);
    EXPECT_EQ(view->FPageSize, c.size) << c.stored;
    EXPECT_EQ(view->cbbPageSize->ItemIndex(), c.index) << c.stored;
    EXPECT_EQ(view->edtPageSize->Text(), std::to_string(c.size)) << c.stored;
  }
}

TEST_F(PageViewBaseTest, PagesOfAStoredSizeNearTheLimitStartWhereTheyShould) {
  StorePageSize("2147483600");
  TRecordsView* view = Open(5);
  // Page 3 starts at 2 * 2147483600 = 4294967200, which a 32-bit product could not hold.
  EXPECT_EQ(view->FirstRowIndex(3), int64_t{2} * 2147483600);
  EXPECT_EQ(view->FPageCount, 1);
  EXPECT_EQ(view->shown.size(), 5u);
}

TEST_F(PageViewBaseTest, PagedDialogCarriesTheBarAndMaximisesByItsTitle) {
  StorePageSize("200");
  std::unique_ptr<TFrmPageDlgBase, vcl::Freer> dialog(vcl::Create<TFrmPageDlgBase>(nullptr));
  EXPECT_EQ(dialog->FPageSize, 200);
  EXPECT_TRUE(dialog->btn_Max->Visible());
  // With the button hidden, the double click on the title must still maximise the dialog.
  dialog->btn_Max->SetVisible(false);
  driver.DblClick(*dialog, "pnlBackground.pnl_Titile");
  EXPECT_EQ(dialog->WindowState(), vcl::wsMaximized);
}

TEST_F(PageViewBaseTest, MainFrameOpensTheViewThroughTheViewCentre) {
  std::unique_ptr<host::TMainFrame, vcl::Freer> frame(vcl::Create<host::TMainFrame>(nullptr));
  frame->SetLinks({nullptr, nullptr, [](const std::string& menuCode, const std::string& params) {
                     return static_cast<win::HWND>(InternalViewCenter(nullptr, menuCode.c_str(), params.c_str()));
                   }});
  // Cleared so that a pointer found afterwards can come from no view but the one the frame opens.
  TRecordsView::last = nullptr;
  host::OpenResult opened = frame->OpenFunction(std::string("M7300-") + kMenuCode);
  ASSERT_EQ(opened.status, host::OpenStatus::Opened) << opened.message;
  ASSERT_NE(TRecordsView::last, nullptr);
  TRecordsView::last->Query(120);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(TRecordsView::last->lblPageInfo->Caption(), "1/3");
  EXPECT_EQ(TRecordsView::last->lblPageRecCount->Caption(), "共120条记录");
  ASSERT_NE(TRecordsView::last->imgPageNext->Picture().Graphic(), nullptr);
  EXPECT_FALSE(TRecordsView::last->imgPageNext->Picture().Graphic()->Empty());
  vcl::RenderToPng(*frame, std::string(M7_BIN_DIR) + "/paged_view.png");
  frame.reset();
  // HostState is a single instance that outlives this test, so the code is set to M7 for the tests
  // that follow.
  host::HostState::Instance().SetCurSubAppCode("M7");
}

}  // namespace
}  // namespace velquor
