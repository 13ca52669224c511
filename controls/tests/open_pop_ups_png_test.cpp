// A picture for people to look at (kit_open_pop_ups.png in the build folder): a date edit's calendar, a
// pop-up control's list of actions and a search edit's list, all three open over one form. Its pixels are
// checked where each look is defined.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/calendar_form.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/pop_menu_control.h"
#include "controls/quilon_edit_w.h"
#include "controls/tests/date_edit_button.h"
#include "controls/tests/ink.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/application.h"
#include "vcl/canvas.h"
#include "vcl/form.h"
#include "vcl/form_renderer.h"
#include "vcl/input_dispatcher.h"
#include "vcl/list_box.h"
#include "vcl/panel.h"
#include "vcl/surface.h"
#include "vcl/test_driver.h"

namespace controls {
namespace {

constexpr vcl::TColor kFormColor = 0xF2F2F2;

void CopyArea(vcl::Surface& to, const vcl::Surface& from, const vcl::TRect& area) {
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) to.SetPixel(x, y, from.Pixel(x, y));
  }
}

class OpenPopUpsPngTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 730, 340);
    form->SetColor(kFormColor);
    edit = vcl::Create<TjwQuillonDateEdit>(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(16, 16, 140, 30);
    edit->SetDateFmt("yyyy-mm-dd");
    edit->SetDate(rtl::EncodeDate(2026, 1, 20));
    pop = vcl::Create<TPopControl>(form.get());
    pop->SetParent(form.get());
    pop->SetBounds(350, 16, 120, 32);
    pop->SetText("导出");
    for (const char* caption : {"导出Excel", "导出PDF", "打印"}) {
      auto entry = std::make_unique<TPopRec>();
      entry->Caption = caption;
      entry->Enabled = std::string(caption) != "打印";
      pop->AddItem(std::move(entry));
    }
    search = vcl::Create<TIntelligentSearch>(form.get());
    search->SetParent(form.get());
    search->SetBounds(510, 16, 200, 32);
    for (const char* name : {"中国银行", "中国建设银行", "工商银行", "ABC科技", "社保中心"}) {
      search->AddItem(name, nullptr);
    }
    form->Show();
    driver.Focus(*pop);  // a focused date edit with text would clear it at the button
  }

  rtl::VirtualClock clock;  // today is 2026-01-05
  rtl::ScopedClock scoped{clock};
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TjwQuillonDateEdit* edit = nullptr;
  TPopControl* pop = nullptr;
  TIntelligentSearch* search = nullptr;
};

// On screen opening one of them closes the others, so each is opened in turn, the user's way, and its
// picture goes where it stood into the picture of the form.
TEST_F(OpenPopUpsPngTest, CalendarActionListAndSearchListInOnePicture) {
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  vcl::Surface picture = vcl::RenderToSurface(*form);
  const vcl::TPoint c = form->ScreenToClient(calendar.ClientOrigin());
  const vcl::TRect selected = calendar.CellRect(2, 3);
  const vcl::TPoint day = form->ScreenToClient(
      calendar.DateArea().ClientToScreen({(selected.Left + selected.Right) / 2, selected.Top + 4}));

  vcl::InputDispatcher().Click(*form, 720, 330);  // closes the calendar
  ASSERT_FALSE(calendar.Visible());
  driver.Click(*pop);
  TFrmPopMenuControl& list = pop->PopForm();
  ASSERT_TRUE(list.Visible());
  const vcl::TPoint row = form->ScreenToClient(list.Row(0).ClientToScreen({30, 5}));
  vcl::InputDispatcher().MouseMove(*form, row.X, row.Y);
  const vcl::TPoint l = form->ScreenToClient(list.ClientOrigin());
  CopyArea(picture, vcl::RenderToSurface(*form), {l.X, l.Y, l.X + list.Width(), l.Y + list.Height()});
  const vcl::TPoint other = form->ScreenToClient(list.Row(1).ClientToScreen({4, 4}));

  vcl::InputDispatcher().Click(*form, 720, 330);  // closes the list
  ASSERT_FALSE(list.Visible());
  driver.Click(*search);
  vcl::Application->ProcessMessages();
  TIntelligentSearchPopBase& searchPopup = search->Popup();
  ASSERT_TRUE(searchPopup.Visible());
  searchPopup.Edit().SetWideText("银行");
  searchPopup.List().SetItemIndex(1);
  const vcl::TPoint s = form->ScreenToClient({searchPopup.Left(), searchPopup.Top()});
  vcl::TCanvas(picture).Draw(s.X, s.Y, vcl::RenderToSurface(searchPopup));  // a form of its own
  picture.SavePng(std::string(M7_BIN_DIR) + "/kit_open_pop_ups.png");

  // Calendar: rounded corners show the form, a light grey frame, the selected day's blue mark.
  EXPECT_EQ(picture.Pixel(c.X, c.Y), kFormColor);
  EXPECT_EQ(picture.Pixel(c.X + calendar.Width() / 2, c.Y + 1), 15263204);
  EXPECT_EQ(picture.Pixel(day.X, day.Y), 16418114);
  // Action list: its frame, the row under the pointer and a plain row.
  EXPECT_EQ(picture.Pixel(l.X, l.Y + 5), 15461355);
  EXPECT_EQ(picture.Pixel(row.X, row.Y), 16381684);
  EXPECT_EQ(picture.Pixel(other.X, other.Y), vcl::clWhite);
  // Search list: the three banks, text in the first row, the second selected.
  EXPECT_EQ(searchPopup.List().Items().Count(), 3);
  const int listTop = s.Y + search->Height();
  const int left = s.X + 2, right = s.X + searchPopup.Width() - 2;
  EXPECT_TRUE(HasInk(picture, {left, listTop, right, listTop + 17}, TIntelligentSearchPopBase::kRowText, 40));
  EXPECT_TRUE(
      HasInk(picture, {left, listTop + 17, right, listTop + 34}, TIntelligentSearchPopBase::kSelectedRow, 0));
}

}  // namespace
}  // namespace controls
