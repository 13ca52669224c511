/*
 * Checks that a registry filled by RegisterStandardClasses can make the text, choice and menu
 * controls from their names alone, and that text property values reach what it makes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/class_registry.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/control.h"
#include "vcl/controls/edit.h"
#include "vcl/layout/standard_classes.h"

namespace vcl {
namespace {

TEST(ChoiceClasses, LayoutsCanMakeEveryControlByName) {
  rtl::ClassRegistry registry;
  RegisterStandardClasses(registry);
  for (const char* name : {"TLabel", "TEdit", "TMemo", "TRichEdit", "TComboBox", "TListBox", "TButton",
                           "TCheckBox", "TRadioButton", "TSpeedButton", "TMenuItem", "TPopupMenu"}) {
    // The null argument is the owner. With no owner to free the component, the Freer pointer has
    // to.
    std::unique_ptr<TComponent, Freer> made(registry.Create<TComponent, TComponent*>(name, nullptr));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->ClassName(), name);
  }
  std::unique_ptr<TComponent, Freer> memo(registry.Create<TComponent, TComponent*>("TMemo", nullptr));
  EXPECT_TRUE(memo->InheritsFrom(TCustomEdit::StaticClass()));
  // A layout reaches inherited properties through the class's own table.
  std::unique_ptr<TComponent, Freer> box(registry.Create<TComponent, TComponent*>("TComboBox", nullptr));
  box->SetPropText("Left", "12");
  box->SetPropText("DropDownCount", "20");
  // Left is declared for controls in general and DropDownCount for combo boxes, so the two reads
  // cover an inherited and a more specific property.
  EXPECT_EQ(static_cast<TControl*>(box.get())->Left(), 12);
  EXPECT_EQ(static_cast<TCustomComboBox*>(box.get())->DropDownCount(), 20);
}

}  // namespace
}  // namespace vcl
