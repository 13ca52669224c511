// The keys of a dialog as a person presses them: Enter presses the default button, Esc the cancel button
// or, with none, closes a modal dialog; arrows move within a group of radio buttons; the focus mark shows
// on the focused button and check box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/button.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/controls/radio_button.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/standard_classes.h"
#include "win/messages.h"

namespace vcl {
namespace {

// A password dialog: an edit with the focus, 确定 and 取消 (either may be left out of the layout's
// Default and Cancel).
class DialogKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    dialog.reset(vcl::Create<TForm>(nullptr));
    dialog->SetBounds(0, 0, 260, 120);
    password = Place<TEdit>(10, 10, 160, 24);
    ok = Place<TButton>(10, 60, 75, 25);
    ok->SetCaption("确定");
    ok->SetModalResult(mrOk);
    cancel = Place<TButton>(100, 60, 75, 25);
    cancel->SetCaption("取消");
    cancel->SetModalResult(mrCancel);
  }
  void TearDown() override { SetModalHook(nullptr); }

  template <class C>
  C* Place(int left, int top, int width, int height) {
    auto* control = new C(dialog.get());
    control->SetParent(dialog.get());
    control->SetBounds(left, top, width, height);
    return control;
  }

  // Shows the dialog modally and presses the key once it runs; the modal result, or mrNone when the key
  // left it open (it is then closed by code).
  TModalResult ShowAndPress(uint16_t key) {
    bool stillOpen = false;
    SetModalHook([&](TCustomForm& form) {
      InputDispatcher().Key(form, key);
      if (form.ModalResult() == mrNone) {
        stillOpen = true;
        form.SetModalResult(mrAbort);
      }
    });
    TModalResult result = dialog->ShowModal();
    return stillOpen ? mrNone : result;
  }

  std::unique_ptr<TForm, Freer> dialog;
  TEdit* password = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

TEST_F(DialogKeysTest, EnterAndEscEndADialogAsItsButtonsSay) {
  struct Case {
    bool isDefault, isCancel;
    uint16_t key;
    TModalResult expected;
  };
  const Case cases[] = {
      {true, true, win::VK_RETURN, mrOk},       // the default button takes Enter
      {true, true, win::VK_ESCAPE, mrCancel},   // the cancel button takes Esc
      {false, false, win::VK_RETURN, mrNone},   // no default button: Enter in an edit does nothing
      {false, false, win::VK_ESCAPE, mrCancel}, // no cancel button: Esc closes the dialog
  };
  for (const Case& c : cases) {
    ok->SetDefault(c.isDefault);
    cancel->SetCancel(c.isCancel);
    EXPECT_EQ(ShowAndPress(static_cast<uint16_t>(c.key)), c.expected) << c.key << " " << c.isDefault;
  }
}

TEST_F(DialogKeysTest, ADialogOpensWithTheFirstControlInTabOrderFocusedAndTabMovesOn) {
  password->SetTabOrder(2);  // the layout's order, not the order the controls were made in
  TWinControl* first = nullptr;
  TWinControl* afterTab = nullptr;
  SetModalHook([&](TCustomForm& form) {
    first = form.ActiveControl();
    InputDispatcher().Key(form, static_cast<uint16_t>(win::VK_TAB));
    afterTab = form.ActiveControl();
    form.SetModalResult(mrOk);
  });
  dialog->ShowModal();
  EXPECT_EQ(first, ok);
  EXPECT_EQ(afterTab, cancel);
}

// The layout's TabOrder values come in the order of its objects; the tab order is theirs once it is
// loaded, whatever that sequence, as the framework fixes the tab list up after loading.
TEST(LoadedTabOrderTest, TheLayoutsTabOrdersHoldWhateverTheirSequence) {
  constexpr const char* kLayout = R"(object OrderForm: TForm
  object pnlButtons: TPanel
    TabOrder = 3
    object btnCancel: TButton
      TabOrder = 1
    end
    object btnOk: TButton
      TabOrder = 0
    end
  end
  object edtC: TEdit
    TabOrder = 2
  end
  object edtB: TEdit
    TabOrder = 1
  end
  object edtA: TEdit
    TabOrder = 0
  end
end
)";
  rtl::ClassRegistry registry;
  RegisterStandardClasses(registry);
  std::unique_ptr<TForm, Freer> form(Create<TForm>(nullptr));
  ApplyLayout(*form, ParseLayout(kLayout, "OrderForm.lay"), registry, "OrderForm.lay");
  std::vector<TWinControl*> list;
  form->GetTabOrderList(list);
  std::vector<std::string> names;
  for (TWinControl* control : list) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"edtA", "edtB", "edtC", "pnlButtons", "btnOk", "btnCancel"}));
}

// Tab reaches a group of radio buttons only at its checked one, or at its first in tab order while none
// is checked, once the layout's own orders are placed; a click focuses an unchecked one all the same.
TEST(RadioGroupTabStopTest, TabReachesAGroupAtItsCheckedOrFirstRadioOnly) {
  // rbB's properties end with the case's own.
  constexpr const char* kLayout = R"(object GroupForm: TForm
  Width = 300
  Height = 200
  object edtRemark: TEdit
    TabOrder = 0
  end
  object rbC: TRadioButton
    Top = 60
    TabOrder = 3
  end
  object rbA: TRadioButton
    Top = 20
    TabOrder = 1
  end
  object btnOk: TButton
    Top = 100
    TabOrder = 4
  end
  object rbB: TRadioButton
    Top = 40
    TabOrder = 2
)";
  struct Case {
    const char* rbB;
    const char* stop;
  };
  for (const Case& c : {Case{"", "rbA"}, Case{"    Checked = True\n", "rbB"}}) {
    SCOPED_TRACE(c.stop);
    rtl::ClassRegistry registry;
    RegisterStandardClasses(registry);
    std::unique_ptr<TForm, Freer> form(Create<TForm>(nullptr));
    const std::string layout = std::string(kLayout) + c.rbB + "  end\nend\n";
    ApplyLayout(*form, ParseLayout(layout, "GroupForm.lay"), registry, "GroupForm.lay");
    form->Show();
    auto* remark = dynamic_cast<TWinControl*>(form->FindComponent("edtRemark"));
    auto* ok = dynamic_cast<TWinControl*>(form->FindComponent("btnOk"));
    auto* rbC = dynamic_cast<TRadioButton*>(form->FindComponent("rbC"));
    ok->SetTabStop(true);
    remark->SetFocus();
    InputDispatcher().Key(*form, static_cast<uint16_t>(win::VK_TAB));
    EXPECT_EQ(form->ActiveControl()->Name(), c.stop);
    InputDispatcher().Key(*form, static_cast<uint16_t>(win::VK_TAB));
    EXPECT_EQ(form->ActiveControl(), ok);
    // A click focuses an unchecked radio all the same; Tab then leaves the group.
    InputDispatcher().ClickControl(*rbC);
    EXPECT_EQ(form->ActiveControl(), rbC);
    EXPECT_TRUE(rbC->Checked());
    InputDispatcher().Key(*form, static_cast<uint16_t>(win::VK_TAB));
    EXPECT_EQ(form->ActiveControl(), ok);
    form->Hide();
  }
}

TEST_F(DialogKeysTest, ArrowsMoveTheCheckWithinARadioGroup) {
  auto* a = Place<TRadioButton>(10, 90, 60, 17);
  auto* b = Place<TRadioButton>(80, 90, 60, 17);
  auto* c = Place<TRadioButton>(150, 90, 60, 17);
  a->SetChecked(true);
  dialog->Show();
  a->SetFocus();
  struct Step {
    uint16_t key;
    TRadioButton* checked;
  };
  const Step steps[] = {{VK_DOWN, b}, {VK_RIGHT, c}, {VK_DOWN, a}, {VK_UP, c}, {VK_LEFT, b}};
  for (const Step& step : steps) {
    InputDispatcher().Key(*dialog, step.key);
    EXPECT_TRUE(step.checked->Checked()) << step.key;
    EXPECT_EQ(dialog->ActiveControl(), step.checked) << step.key;
    EXPECT_EQ(a->Checked() + b->Checked() + c->Checked(), 1);
  }
  dialog->Hide();
}

// The focused button and check box carry the dotted focus mark: their pictures change with the focus
// alone, and a control that has it painted again when it moves.
TEST_F(DialogKeysTest, TheFocusMarkShowsOnTheFocusedButtonAndCheckBox) {
  auto* remember = Place<TCheckBox>(10, 90, 120, 17);
  remember->SetCaption("记住密码");
  remember->SetTabStop(true);
  dialog->Show();
  for (TWinControl* control : {static_cast<TWinControl*>(cancel), static_cast<TWinControl*>(remember)}) {
    password->SetFocus();
    Surface unfocused = RenderToSurface(*dialog);
    control->SetFocus();
    Surface focused = RenderToSurface(*dialog);
    int changed = 0;
    for (int y = control->Top(); y < control->Top() + control->Height(); ++y) {
      for (int x = control->Left(); x < control->Left() + control->Width(); ++x) {
        changed += unfocused.Pixel(x, y) != focused.Pixel(x, y);
      }
    }
    EXPECT_GT(changed, 20) << control->ClassName();
  }
  dialog->Hide();
}

}  // namespace
}  // namespace vcl
