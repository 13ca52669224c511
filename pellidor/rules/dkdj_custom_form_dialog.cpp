/*
 * Builds the form from its plug-in layout and skins it by handing each component it owns to one
 * helper, which picks the treatment by run-time type.
 */
#include "pellidor/rules/dkdj_custom_form_dialog.h"

#include "dialogs/plugin_layout.h"
#include "vcl/controls/label.h"
#include "vcl/controls/modal_speed_button.h"
#include "vcl/controls/quillon_check_box.h"
#include "vcl/controls/quillon_combo_box.h"
#include "vcl/controls/quilon_edit.h"

namespace pellidor {

namespace {

constexpr char kHouseFont[] = "微软雅黑";

// The casts only find out whether the component is of a skinned kind; the font is then set through
// the common TControl base. Other kinds leave control null and stay untouched.
void SkinComponent(vcl::TComponent* component) {
  if (auto* button = dynamic_cast<vcl::TModalSpeedButton*>(component)) {
    button->SetCursor(vcl::crHandPoint);
    return;
  }
  vcl::TControl* control = nullptr;
  if (auto* box = dynamic_cast<vcl::TQuillonCheckBox*>(component)) control = box;
  if (auto* combo = dynamic_cast<vcl::TQuillonComboBox*>(component)) control = combo;
  if (auto* edit = dynamic_cast<vcl::TQuilonEdit*>(component)) control = edit;
  if (auto* label = dynamic_cast<vcl::TLabel*>(component)) control = label;
  if (control != nullptr) control->Font().SetName(kHouseFont);
}

}  // namespace

Tfrm_DKDJCustomForm::Tfrm_DKDJCustomForm(vcl::TComponent* owner) : dialogs::Tfrm_CustomEx(owner) {}

const vcl::TComponentClass& Tfrm_DKDJCustomForm::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_DKDJCustomForm>("Tfrm_DKDJCustomForm", &dialogs::Tfrm_CustomEx::StaticClass());
  return cls;
}

void Tfrm_DKDJCustomForm::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void Tfrm_DKDJCustomForm::ApplySkin() {
  try {
    // The try surrounds the whole loop, so an exception ends the skinning there and later
    // components keep their own look.
    for (int i = 0; i < ComponentCount(); ++i) SkinComponent(Components(i));
  } catch (...) {  // the skin is a courtesy: the form stays usable without it
  }
}

}  // namespace pellidor
