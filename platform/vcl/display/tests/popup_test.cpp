// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/hint_window.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/screen.h"
#include "win/messages.h"

namespace vcl::display::testing {
namespace {

// Windows of their own above the forms, gone when closed.
class WindowsAboveTheForms : public DisplayFixture {
protected:
  // The back end closes a popup's window when it next follows them.
  bool AwaitDestroyed(Window window) {
    XWindowAttributes attributes{};
    return PumpUntil([&] {
      XSync(person, False);
      return !XGetWindowAttributes(person, window, &attributes);
    });
  }
};

// A form with a combo box near its bottom edge, whose list reaches well below the form.
class PopupTest : public WindowsAboveTheForms {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 300, 120, "下拉");
    combo = Place<TComboBox>(*form, 20, 80, 200, 24);
    combo->SetStyle(csDropDownList);
    combo->SetDropDownCount(8);
    for (const char* item : {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉"}) combo->Items().Add(item);
    ShowAndAwait(*form);
  }

  // The popup's window as the server holds it, pixel for pixel what the popup paints.
  bool ShowsAsPainted(TPopupWindow& popup) {
    const Window window = display->WindowOf(popup);
    if (!window) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(person, window, &attributes) || attributes.map_state != IsViewable) return false;
    const TRect bounds = popup.PopupBounds();
    Surface painted(bounds.Width(), bounds.Height());
    {
      TCanvas canvas(painted);
      popup.PaintPopup(canvas);
    }
    return DifferentPixels(Picture(window), painted) == 0;
  }

  TForm* form = nullptr;
  TComboBox* combo = nullptr;
};

TEST_F(PopupTest, ADropDownListLongerThanItsFormHasAWindowOfItsOwnThatTakesTheClick) {
  ClickControl(*combo);
  ASSERT_TRUE(PumpUntil([&] { return combo->DroppedDown() && ShowsAsPainted(*combo); }));
  // The list's window lies where the list does, most of it below the form's bottom edge, over the form's
  // window, with no window manager's frame.
  const Window list = display->WindowOf(*combo);
  const TRect bounds = combo->PopupBounds();
  EXPECT_GT(bounds.Bottom, form->Top() + form->Height() + 80);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(person, list, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  int rootX = 0;
  int rootY = 0;
  Window child = None;
  XTranslateCoordinates(person, list, DefaultRootWindow(person), 0, 0, &rootX, &rootY, &child);
  EXPECT_EQ(TRect({rootX, rootY, rootX + attributes.width, rootY + attributes.height}), bounds);

  // The last row, below the form, is picked by a click there; the list and its window go.
  const int lastRow = bounds.Bottom - combo->ItemHeight() / 2 - 1;
  XTestFakeMotionEvent(person, DefaultScreen(person), bounds.Left + 20, lastRow, CurrentTime);
  Button(Button1, true);
  Button(Button1, false);
  ASSERT_TRUE(PumpUntil([&] { return !combo->DroppedDown(); }));
  EXPECT_EQ(combo->Text(), "武汉");
  ASSERT_TRUE(PumpUntil([&] { return display->WindowOf(*combo) == 0; }));
  EXPECT_TRUE(AwaitDestroyed(list));
}

TEST_F(PopupTest, AHintBeyondTheFormsEdgeShowsWholeAndMovesWithItsPlace) {
  THintWindow hint;
  const std::string text = "请选择参保缴费的税务机关";
  TRect rect = hint.CalcHintRect(400, text);
  // Right of the form's right edge by far.
  rect = rect.Offset(form->Left() + form->Width() - 20, form->Top() + 40);
  hint.ActivateHint(rect, text);
  ASSERT_TRUE(PumpUntil([&] { return ShowsAsPainted(hint); }));
  const TRect moved = rect.Offset(0, 200);
  hint.ActivateHint(moved, text);
  ASSERT_TRUE(PumpUntil([&] {
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(person, display->WindowOf(hint), DefaultRootWindow(person), 0, 0, &x, &y, &child);
    return x == hint.PopupBounds().Left && y == hint.PopupBounds().Top && ShowsAsPainted(hint);
  }));
  hint.ReleaseHandle();
  EXPECT_TRUE(PumpUntil([&] { return display->WindowOf(hint) == 0; }));
}

// A balloon as the kit's message hint is: a borderless form owned by an edit, shown without activation,
// which a click never activates; it counts the presses it gets.
class Balloon : public TForm {
public:
  explicit Balloon(TComponent* owner) : TForm(owner) { SetBorderStyle(bsNone); }
  void ShowWithoutActivation() { TWinControl::SetVisible(true); }
  void WndProc(TMessage& message) override {
    if (message.Msg == win::WM_MOUSEACTIVATE) {
      message.Result = win::MA_NOACTIVATE;
      return;
    }
    if (message.Msg == win::WM_LBUTTONDOWN) ++presses;
    TForm::WndProc(message);
  }
  int presses = 0;
};

// Two edits; the first has the focus and a balloon that lies over the second one, released when the
// focus leaves the first.
class BalloonTest : public WindowsAboveTheForms {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 320, 200, "参保人员");
    first = Place<TEdit>(*form, 20, 30, 200, 24);
    second = Place<TEdit>(*form, 20, 100, 200, 24);
    ShowAndAwait(*form);
    first->SetFocus();
    balloon = vcl::Create<Balloon>(first);
    const TPoint below = second->ClientToScreen({0, -16});
    balloon->SetBounds(below.X, below.Y, 180, 40);
    first->OnExit = [this](TObject*) {
      if (balloon == nullptr) return;
      balloon->Hide();
      balloon->Release();
      balloon = nullptr;
    };
    balloon->ShowWithoutActivation();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(*balloon); }));
    balloonWindow = WindowOf(*balloon);
  }

  bool FocusStaysInFirst() const {
    return HasFocus(*form) && Screen->ActiveForm() == form && first->Focused();
  }

  TForm* form = nullptr;
  TEdit* first = nullptr;
  TEdit* second = nullptr;
  Balloon* balloon = nullptr;
  Window balloonWindow = None;
};

TEST_F(BalloonTest, ABalloonTakesNoFocusNorLetsAClickThroughAndGoesWhenTheFocusLeavesItsEdit) {
  // Unframed where the form puts it, and no window manager is to give it the focus.
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(person, balloonWindow, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  XWMHints* hints = XGetWMHints(person, balloonWindow);
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->flags & InputHint);
  EXPECT_FALSE(hints->input);
  XFree(hints);
  EXPECT_TRUE(FocusStaysInFirst());

  // A click on it, where it lies over the second edit, is the balloon's: the first edit keeps the focus.
  Click(*balloon, 90, 28);
  ASSERT_TRUE(PumpUntil([&] { return balloon->presses == 1; }));
  EXPECT_TRUE(FocusStaysInFirst());

  // A window manager that gives it the focus anyway: the focus goes back to the form and its edit.
  XSetInputFocus(person, balloonWindow, RevertToParent, CurrentTime);
  XFlush(person);
  EXPECT_TRUE(PumpUntil([&] {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(person, &focus, &revert);
    return focus != balloonWindow && FocusStaysInFirst();
  }));

  // A click on the second edit beside the balloon moves the focus, and the balloon and its window go.
  const TPoint beside = second->ClientToScreen({190, 12});
  Click(*form, beside.X - form->Left(), beside.Y - form->Top());
  ASSERT_TRUE(PumpUntil([&] { return second->Focused(); }));
  EXPECT_EQ(balloon, nullptr);
  EXPECT_TRUE(AwaitDestroyed(balloonWindow));
}

}  // namespace
}  // namespace vcl::display::testing
