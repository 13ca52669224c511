// A dialog's keys as X key events on a bare server and under a window manager: Enter presses the focused
// button, or the default button when the focus is on a control that leaves Enter alone; Esc presses the
// cancel button wherever the focus is.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/controls/button.h"
#include "vcl/controls/edit.h"

namespace vcl::display::testing {
namespace {

class DialogKeysWindowTest : public DesktopFixture {
protected:
  TButton* MakeButton(TForm& form, int left, const std::string& caption) {
    auto* button = Place<TButton>(form, left, 70, 75, 25, caption);
    button->SetTabStop(true);
    button->OnClick = [this, caption](TObject*) { pressed.push_back(caption); };
    return button;
  }

  std::vector<std::string> pressed;
};

TEST_P(DialogKeysWindowTest, EnterPressesTheFocusedButtonOrTheDefaultOneAndEscTheCancelOne) {
  TForm& form = MakeForm(200, 200, 340, 120, "票样打印方式选择");
  auto* remarks = Place<TEdit>(form, 20, 20, 200, 24);
  remarks->SetTabStop(true);
  TButton* ok = MakeButton(form, 20, "确定");
  ok->SetDefault(true);
  TButton* cancel = MakeButton(form, 120, "取消");
  cancel->SetCancel(true);
  TButton* preview = MakeButton(form, 220, "预览");
  ShowAndAwait(form);
  struct Case {
    TWinControl* focused;
    KeySym key;
    const char* pressed;
  };
  const Case cases[] = {
      {preview, XK_Return, "预览"},   // a focused button takes Enter from the default one
      {cancel, XK_Return, "取消"},    // the cancel button too, when it has the focus
      {remarks, XK_Return, "确定"},   // an edit leaves Enter to the default button
      {remarks, XK_KP_Enter, "确定"}, // the keypad's Enter is Enter
      {preview, XK_Escape, "取消"},   // Esc is the cancel button's, whatever has the focus
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    pressed.clear();
    c.focused->SetFocus();
    Key(c.key);
    ASSERT_TRUE(PumpUntil([&] { return !pressed.empty(); }));
    EXPECT_EQ(pressed, std::vector<std::string>{c.pressed});
  }
}

DESKTOP_TEST_SUITE(DialogKeysWindowTest);

}  // namespace
}  // namespace vcl::display::testing
