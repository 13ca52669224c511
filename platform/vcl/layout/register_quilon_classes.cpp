/*
 * Puts the class references of the edits, check box, combo boxes and modal speed button into the
 * caller's registry, and keeps nothing itself.
 */
#include "vcl/layout/register_quilon_classes.h"

#include "vcl/controls/quillon_check_box.h"
#include "vcl/controls/modal_speed_button.h"
#include "vcl/controls/quillon_combo_box.h"
#include "vcl/controls/quilon_edit.h"
#include "vcl/controls/quilon_edit_ex.h"

namespace vcl {

void RegisterQuilonClasses(rtl::ClassRegistry& registry) {
  registry.Register(TQuilonEdit::StaticClass());
  // TQuilonEditEx has a class reference of its own, so filing TQuilonEdit does not cover it.
  registry.Register(TQuilonEditEx::StaticClass());
  registry.Register(TQuillonCheckBox::StaticClass());
  registry.Register(TQuillonComboBox::StaticClass());
  registry.Register(TQuillonComboBoxEx::StaticClass());
  registry.Register(TModalSpeedButton::StaticClass());
}

}  // namespace vcl
