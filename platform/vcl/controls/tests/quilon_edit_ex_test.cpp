/*
 * Checks an edit control that has a change event of its own beside the inherited one: the order in
 * which both fire, which one a lookup by name finds, and creation from a layout.
 */
#include "vcl/controls/quilon_edit_ex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/standard_classes.h"

namespace vcl {
namespace {

TEST(QuilonEditExTest, ItsOwnChangeEventFiresForTypingAndCodeBeforeTheInheritedOne) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  auto* edit = new TQuilonEditEx(form.get());
  edit->SetParent(form.get());
  std::vector<std::string> log;
  edit->OnChange = [&](TObject*) { log.push_back("own " + edit->Text()); };
  // The derived event hides the inherited one of the same name, so the base class must be named to
  // reach it.
  edit->TCustomEdit::OnChange = [&](TObject*) { log.push_back("inherited " + edit->Text()); };
  form->Show();
  edit->SetFocus();
  InputDispatcher().KeyPress(*form, U'a');
  edit->SetText("b");
  EXPECT_EQ(log, (std::vector<std::string>{"own a", "inherited a", "own b", "inherited b"}));
  TEventSlot found = edit->FindEvent("OnChange");
  auto* slot = std::get_if<TNotifyEvent*>(&found);
  ASSERT_NE(slot, nullptr);
  // Comparing addresses proves that the name leads to the control's own event; both have the same
  // type, so the type alone would not tell.
  EXPECT_EQ(*slot, &edit->OnChange);
}

TEST(QuilonEditExTest, LayoutsMakeItByClassName) {
  rtl::ClassRegistry registry;
  RegisterStandardClasses(registry);
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  ApplyLayout(*form, ParseLayout("object F: TForm\n  object txtUser: TQuilonEditEx\n    Text = 'abc'\n  end\nend\n", "F.lay"),
              registry, "F.lay");
  auto* edit = dynamic_cast<TQuilonEditEx*>(form->FindComponent("txtUser"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Text(), "abc");
}

}  // namespace
}  // namespace vcl
