/*
 * Enters the text, choice, button and menu classes into the registry, where LayoutReader finds
 * them by the class name in a layout. An object whose class is not registered makes the read fail.
 */
#include "vcl/layout/register_choice_classes.h"

#include "vcl/controls/button.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/label.h"
#include "vcl/controls/list_box.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/radio_button.h"
#include "vcl/controls/rich_edit.h"
#include "vcl/controls/speed_button.h"

namespace vcl {

void RegisterChoiceClasses(rtl::ClassRegistry& registry) {
  // Bases such as TCustomEdit are listed beside the classes derived from them. Being registered
  // does not make a class creatable: LayoutReader still refuses abstract ones. The array takes its
  // size from the list, so a new class needs only its entry and header.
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
