// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/button.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/controls/layered_window.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/timer.h"
#include "win/window.h"

namespace vcl::display::testing {
namespace {

class WindowTest : public DisplayFixture {
protected:
  // A form with a label, an edit and a button, Chinese in each.
  TForm& MakeFilledForm() {
    TForm& form = MakeForm(40, 50, 320, 200, "单位信息");
    label = Place<TLabel>(form, 10, 12, 200, 20, "单位名称：云帆科技");
    Place<TEdit>(form, 10, 40, 200, 24, "深圳市南山区");
    Place<TButton>(form, 10, 80, 90, 28, "确定");
    return form;
  }

  TLabel* label = nullptr;
};

TEST_F(WindowTest, ShownFormIsAWindowWithItsBoundsCaptionAndRenderedPicture) {
  TForm& form = MakeFilledForm();
  ShowAndAwait(form);
  XWindowAttributes attributes{};
  XGetWindowAttributes(person, WindowOf(form), &attributes);
  EXPECT_EQ(ScreenPoint(form, 0, 0), std::make_pair(40, 50));
  EXPECT_EQ(attributes.width, 320);
  EXPECT_EQ(attributes.height, 200);
  EXPECT_EQ(Property(WindowOf(form), "_NET_WM_NAME"), "单位信息");
  // The same pixels as the headless picture: the visual is 24-bit true colour.
  EXPECT_EQ(DifferentPixels(Picture(form), RenderToSurface(form)), 0);
}

// A form arranges itself as it shows (a wizard's page, its lists loaded while messages run): its window
// comes on the screen once that is done, at the size and place the form ended with.
TEST_F(WindowTest, AFormComesOnTheScreenAsItsShowHandlerArrangedIt) {
  TForm& form = MakeFilledForm();
  bool viewableWhileArranging = true;
  form.OnShow = [&](TObject*) {
    ASSERT_TRUE(PumpUntil([&] { return WindowOf(form) != 0; })) << "the back end follows the forms meanwhile";
    XSync(display->Connection(), False);
    viewableWhileArranging = Viewable(form);
    form.SetBounds(100, 120, 500, 300);
  };
  ShowAndAwait(form);
  EXPECT_FALSE(viewableWhileArranging);
  XWindowAttributes attributes{};
  XGetWindowAttributes(person, WindowOf(form), &attributes);
  EXPECT_EQ(ScreenPoint(form, 0, 0), std::make_pair(100, 120));
  EXPECT_EQ(std::make_pair(attributes.width, attributes.height), std::make_pair(500, 300));
}

TEST_F(WindowTest, ExposedPartIsPaintedAgain) {
  TForm& form = MakeFilledForm();
  ShowAndAwait(form);
  // Another program's window over ours, then gone: what it covered is left to us to paint.
  auto [x, y] = ScreenPoint(form, 20, 20);
  Window cover = XCreateSimpleWindow(person, DefaultRootWindow(person), x, y, 150, 100, 0, 0, 0);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  XChangeWindowAttributes(person, cover, CWOverrideRedirect, &attributes);
  XMapRaised(person, cover);
  XSync(person, False);
  XDestroyWindow(person, cover);
  XSync(person, False);
  EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(form); }));
}

// A control that holds a form placed in its window by the form's handle, as the host's main frame holds a
// view, and paints it as part of itself.
class FormHost : public TCustomControl {
public:
  explicit FormHost(TComponent* owner) : TCustomControl(owner) {}
  void PaintControl(TCanvas& canvas) override {
    TCustomControl::PaintControl(canvas);
    if (held != nullptr && held->Visible()) held->PaintTo(canvas, held->Left(), held->Top());
  }
  TForm* held = nullptr;
};

TEST_F(WindowTest, FormChangedByATimerIsRepaintedWithoutInput) {
  for (bool embedded : {false, true}) {
    SCOPED_TRACE(embedded ? "a label of a form embedded in the window" : "a label of the form");
    TForm& form = MakeFilledForm();
    TLabel* changing = label;
    std::unique_ptr<TForm, Freer> view;
    FormHost* host = nullptr;
    if (embedded) {
      host = Place<FormHost>(form, 10, 120, 300, 60);
      view.reset(vcl::Create<TForm>(nullptr));
      view->SetBorderStyle(bsNone);
      view->SetParentWindow(host->Handle());
      view->SetBounds(0, 0, 300, 60);
      changing = Place<TLabel>(*view, 8, 8, 200, 20, "待查询");
      host->held = view.get();
      view->Show();
    }
    ShowAndAwait(form);
    TTimer timer(nullptr);
    timer.SetInterval(30);
    timer.SetOnTimer([&](TObject*) {
      changing->SetText("已更新");
      timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    Surface before = Picture(form);
    ASSERT_TRUE(PumpUntil([&] { return changing->Text() == "已更新" && SameAsRendered(form); }))
        << changing->Text() << " " << DifferentPixels(Picture(form), RenderToSurface(form));
    EXPECT_GT(DifferentPixels(before, Picture(form)), 0);
    form.Hide();
    if (host != nullptr) host->held = nullptr;
  }
}

TEST_F(WindowTest, FocusGivenByTheWindowManagerActivatesTheFormAndBack) {
  TForm& first = MakeForm(20, 20, 200, 120, "第一");
  TForm& second = MakeForm(400, 20, 200, 120, "第二");
  std::vector<std::string> activations;
  first.OnActivate = [&](TObject*) { activations.push_back("first"); };
  ShowAndAwait(first);
  ShowAndAwait(second);
  EXPECT_EQ(Screen->ActiveForm(), &second);
  XSetInputFocus(person, WindowOf(first), RevertToParent, CurrentTime);  // as a window manager does on a click
  XFlush(person);
  EXPECT_TRUE(PumpUntil([&] { return Screen->ActiveForm() == &first; }));
  EXPECT_EQ(activations, (std::vector<std::string>{"first", "first"}));
  Screen->SetActiveForm(&second);  // the program activates a form: its window takes the focus
  EXPECT_TRUE(PumpUntil([&] { return HasFocus(second); }));
}

TEST_F(WindowTest, WindowResizedByTheUserResizesTheForm) {
  TForm& form = MakeFilledForm();
  int resizes = 0;
  form.OnResize = [&](TObject*) { ++resizes; };
  ShowAndAwait(form);
  XResizeWindow(person, WindowOf(form), 400, 260);
  XFlush(person);
  ASSERT_TRUE(PumpUntil([&] { return form.Width() == 400 && form.Height() == 260; }));
  EXPECT_GE(resizes, 1);
  EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(form); }));
}

TEST_F(WindowTest, CloseButtonOfTheWindowManagerClosesTheForm) {
  struct Case {
    bool allowed;
    bool visibleAfter;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    TForm& form = MakeFilledForm();
    int queries = 0;
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
      ++queries;
      canClose = c.allowed;
    };
    ShowAndAwait(form);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = WindowOf(form);
    message.xclient.message_type = XInternAtom(person, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(person, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(person, WindowOf(form), False, NoEventMask, &message);
    XFlush(person);
    ASSERT_TRUE(PumpUntil([&] { return queries == 1; })) << "allowed " << c.allowed;
    EXPECT_TRUE(PumpUntil([&] { return Viewable(form) == c.visibleAfter; }));
    EXPECT_EQ(form.Visible(), c.visibleAfter);
    form.Hide();
  }
}

// A window of no parent, as a form's drop shadow is.
class TopLevelControl : public TWinControl {
public:
  explicit TopLevelControl(TComponent* owner) : TWinControl(owner) {}

protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    params.Style = win::WS_POPUP;
    params.WndParent = 0;
  }
};

// A layered window (a dialog's drop shadow: a picture of its own, half transparent, 16 pixels beyond the
// dialog on each side) shows over the form beneath it and under the dialog, lets a press through to that
// form, and goes when it is hidden.
TEST_F(WindowTest, ALayeredWindowShowsTranslucentOverTheFormBeneathAndLetsThePointerThrough) {
  TForm& owner = MakeForm(40, 40, 400, 300, "主窗口");
  owner.SetColor(clWhite);
  int clicks = 0;
  TButton* under = Place<TButton>(owner, 60, 70, 100, 40, "查询");
  under->OnClick = [&](TObject*) { ++clicks; };
  ShowAndAwait(owner);
  TForm& dialog = MakeForm(140, 140, 120, 80, "对话框");
  ShowAndAwait(dialog);
  TopLevelControl shadow(nullptr);
  Surface picture(152, 112);
  picture.FillArgb(picture.BoundsRect(), 0x80000000);
  UpdateLayeredWindow(shadow.Handle(), picture);
  win::SetWindowPos(shadow.Handle(), dialog.Handle(), 124, 124, 152, 112, win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);

  // Over the owner's white, half the black; the dialog above it whole; the owner untouched beyond it.
  const auto grey = [](TColor c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); };
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(270, 130) != clWhite; })) << "no shadow shown";
  const TColor shaded = ScreenPixel(270, 130);
  EXPECT_TRUE(grey(shaded) && GetRValue(shaded) >= 126 && GetRValue(shaded) <= 128) << std::hex << shaded;
  EXPECT_EQ(ScreenPixel(130, 230), shaded);
  EXPECT_EQ(ScreenPixel(290, 130), clWhite);
  EXPECT_TRUE(SameAsRendered(dialog));

  MovePointer(owner, 110, 90);  // the button's part under the shadow
  Button(Button1, true);
  Button(Button1, false);
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));

  win::SetWindowPos(shadow.Handle(), 0, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_HIDEWINDOW);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(270, 130) == clWhite; }));
}

TEST_F(WindowTest, FreedFormTakesItsWindowAlong) {
  TForm& form = MakeFilledForm();
  ShowAndAwait(form);
  Window window = WindowOf(form);
  forms.clear();
  display->Pump();
  XSync(person, False);
  XWindowAttributes attributes{};
  // The back end's error handler is the process's: the error of the missing window is not fatal.
  EXPECT_EQ(XGetWindowAttributes(person, window, &attributes), 0);
}

}  // namespace
}  // namespace vcl::display::testing
