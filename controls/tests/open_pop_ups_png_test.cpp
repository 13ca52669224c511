// A picture for people to look at (kit_open_pop_ups.png in the build folder): a date edit's calendar, a
// pop-up control's list of actions and a search edit's list, all three open over one form. Its pixels are
// checked where each look is defined.
#include <gtest/gtest.h>

#include <string>

#include "controls/intelligent_search.h"
#include "controls/quilon_edit_w.h"
#include "controls/tests/date_edit_button.h"
#include "controls/tests/drop_downs_fixture.h"
#include "controls/tests/ink.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/list_box.h"

namespace controls {
namespace {

void CopyArea(vcl::Surface& to, const vcl::Surface& from, const vcl::TRect& area) {
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) to.SetPixel(x, y, from.Pixel(x, y));
  }
}

// The drop-downs' form with a search edit of five names at the right.
class OpenPopUpsPngTest : public DropDownsFixture {
protected:
  void SetUp() override {
    MakeForm(730, 350);
    search = vcl::Create<TIntelligentSearch>(form.get());
    search->SetParent(form.get());
    search->SetBounds(510, 16, 200, 32);
    for (const char* name : {"中国银行", "中国建设银行", "工商银行", "ABC科技", "社保中心"}) {
      search->AddItem(name, nullptr);
    }
    form->Show();
    driver.Focus(*pop);  // a focused date edit with text would clear it at the button
  }

  TIntelligentSearch* search = nullptr;
};

// On screen opening one of them closes the others, so each is opened in turn, the user's way, and its
// picture goes where it stood into the picture of the form.
TEST_F(OpenPopUpsPngTest, CalendarActionListAndSearchListInOnePicture) {
  ClickDateEditButton(*edit);
  TjwXPCalendarForm& calendar = edit->CalendarForm();
  ASSERT_TRUE(calendar.Visible());
  vcl::Surface picture = vcl::RenderToSurface(*form);

  vcl::InputDispatcher().Click(*form, 720, 350);  // closes the calendar
  ASSERT_FALSE(calendar.Visible());
  const vcl::TPoint row = OpenListOverFirstRow();
  TFrmPopMenuControl& list = pop->PopForm();
  const vcl::TPoint l = form->ScreenToClient(list.ClientOrigin());
  CopyArea(picture, vcl::RenderToSurface(*form), {l.X, l.Y, l.X + list.Width(), l.Y + list.Height()});

  vcl::InputDispatcher().Click(*form, 720, 350);  // closes the list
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

  ExpectOpenCalendarLook(picture, *form, calendar);
  ExpectOpenListLook(picture, *form, list, row);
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
