// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vcl/controls/button.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "win/window.h"

namespace vcl::display::testing {
namespace {

// Where the keys go when a form opens, before the person clicks anything: to the control the form names
// as its ActiveControl, to the one its OnShow focuses, else to its first control in tab order; and for a
// page shown inside a form's window (a step of a flow, embedded by its parent), to the page's.
class StartFocusTest : public DesktopFixture {
protected:
  static TEdit* MakeEdit(TForm& form, int top) {
    auto* edit = Place<TEdit>(form, 20, top, 200, 24);
    edit->SetTabStop(true);
    return edit;
  }

  // Types the digits once the form's window has the focus; true once the edit holds them.
  bool TypedInto(TCustomForm& window, TEdit& edit) {
    if (!PumpUntil([&] { return Viewable(window) && HasFocus(window); })) return false;
    TypeAscii("012345");
    return PumpUntil([&] { return edit.Text() == "012345"; });
  }
};

TEST_P(StartFocusTest, TheKeysGoWhereTheFormPutsTheFocusAsItOpens) {
  struct Case {
    const char* name;
    std::function<TEdit*(TForm&)> arrange;  // the form's controls; the edit that should take the keys
  };
  const Case cases[] = {
      {"the first control in tab order, after a disabled button",
       [&](TForm& form) {
         Place<TLabel>(form, 20, 10, 100, 20, "申报密码：");
         auto* button = Place<TButton>(form, 20, 100, 90, 28, "确定");
         button->SetTabOrder(0);
         button->SetEnabled(false);
         return MakeEdit(form, 40);
       }},
      {"the ActiveControl the form names",
       [&](TForm& form) {
         MakeEdit(form, 10);
         TEdit* named = MakeEdit(form, 50);
         Place<TButton>(form, 20, 100, 90, 28, "确定")->SetTabStop(true);
         form.SetActiveControl(named);
         return named;
       }},
      {"the edit its OnShow focuses",
       [&](TForm& form) {
         Place<TButton>(form, 20, 100, 90, 28, "确定")->SetTabStop(true);
         TEdit* edit = MakeEdit(form, 40);
         form.OnShow = [edit](TObject*) {
           if (edit->CanFocus()) edit->SetFocus();
         };
         return edit;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm& form = MakeForm(200, 200, 320, 160, "安全认证");
    TEdit* wanted = c.arrange(form);
    form.Show();
    EXPECT_TRUE(TypedInto(form, *wanted)) << "the edit holds \"" << wanted->Text() << "\"";
    form.Hide();
  }
}

TEST_P(StartFocusTest, APageShownInAFormsWindowTakesTheKeysItsOnShowGives) {
  TForm& page = MakeForm(0, 0, 440, 200, "");  // made first: freed before the form it is shown in
  TForm& flow = MakeForm(200, 200, 440, 300, "安全认证");
  auto* pageParent = Place<TPanel>(flow, 0, 40, 440, 200);
  Place<TButton>(flow, 300, 250, 100, 32, "确定")->SetTabStop(true);
  flow.Show();
  ASSERT_TRUE(PumpUntil([&] { return Viewable(flow) && HasFocus(flow); }));

  // As a flow shows its next step: the page made, put into the panel, shown, its window brought forward.
  page.SetParent(pageParent);
  page.SetBorderStyle(bsNone);
  page.SetAlign(alClient);
  Place<TLabel>(page, 20, 10, 100, 20, "申报密码：");
  Place<TButton>(page, 20, 120, 100, 28, "忘记密码？")->SetTabStop(true);
  TEdit* password = MakeEdit(page, 40);
  page.OnShow = [password](TObject*) {
    if (password->CanFocus()) password->SetFocus();
  };
  page.Show();
  win::SetForegroundWindow(flow.Handle());
  EXPECT_TRUE(TypedInto(flow, *password)) << "the edit holds \"" << password->Text() << "\"";
}

DESKTOP_TEST_SUITE(StartFocusTest);

}  // namespace
}  // namespace vcl::display::testing
