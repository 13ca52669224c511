/*
 * Makes the label, edit, list, button, check box and menu classes known to the registry passed in,
 * by one pass over a table of class references.
 */
#include "vcl/register_choice_classes.h"

#include "vcl/button.h"
#include "vcl/check_box.h"
#include "vcl/combo_box.h"
#include "vcl/label.h"
#include "vcl/list_box.h"
#include "vcl/popup_menu.h"
#include "vcl/radio_button.h"
#include "vcl/rich_edit.h"
#include "vcl/speed_button.h"

namespace vcl {

void RegisterChoiceClasses(rtl::ClassRegistry& registry) {
  // The table holds addresses of the objects StaticClass returns by reference, so no class
  // description is copied into it. The loop takes its length from the array: another class needs
  // its header and an entry, nothing more.
  const TComponentClass* classes[] = {
      &TCustomLabel::StaticClass(),    &TLabel::StaticClass(),          &TCustomEdit::StaticClass(),
      &TEdit::StaticClass(),           &TCustomMemo::StaticClass(),     &TMemo::StaticClass(),
      &TCustomRichEdit::StaticClass(), &TRichEdit::StaticClass(),       &TCustomComboBox::StaticClass(),
      &TComboBox::StaticClass(),       &TCustomListBox::StaticClass(),  &TListBox::StaticClass(),
      &TButtonControl::StaticClass(),  &TButton::StaticClass(),         &TCustomCheckBox::StaticClass(),
      &TCheckBox::StaticClass(),       &TRadioButton::StaticClass(),    &TSpeedButton::StaticClass(),
      &TMenuItem::StaticClass(),       &TPopupMenu::StaticClass()};
  for (const TComponentClass* cls : classes) registry.Register(*cls);
}

}  // namespace vcl
