/*
 * Enters the kit's component classes in a class registry, so that they can be created by name. One
 * function registers the controls alone, and the other calls it and then adds the grid editors. A
 * caller picks one of the two, depending on whether the grid library may be changed.
 */
#include "controls/register_control_kit_classes.h"

#include "controls/brel_panel.h"
#include "controls/brel_reg_ini_file.h"
#include "controls/control_msg_hint.h"
#include "controls/date_edit.h"
#include "controls/frame_controller.h"
#include "controls/grid_editors.h"
#include "controls/intelligent_search.h"
#include "controls/intelligent_search_ex.h"
#include "controls/label_w.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/pop_menu_control.h"
#include "controls/png_image_button.h"
#include "controls/png_image_state.h"
#include "controls/quilon_edit_w.h"

namespace controls {

// Touches nothing but the given registry. A new control needs its header included above and a line
// here before a form layout can create it.
void RegisterControlKitControls(rtl::ClassRegistry& registry) {
  registry.Register(TBrelCustomPanel::StaticClass());
  registry.Register(TBrelPanel::StaticClass());
  registry.Register(TBrelFrameController::StaticClass());
  registry.Register(TBrelRegIniFile::StaticClass());
  registry.Register(TControlMsgHint::StaticClass());
  registry.Register(TNuvEdit::StaticClass());
  registry.Register(TNuvUnicodeEdit::StaticClass());
  registry.Register(TQuilonEditW::StaticClass());
  registry.Register(TLabelW::StaticClass());
  registry.Register(TIntelligentSearch::StaticClass());
  registry.Register(TIntelligentSearchEx::StaticClass());
  registry.Register(TNuvCheckBox::StaticClass());
  registry.Register(TNuvRadioButton::StaticClass());
  registry.Register(TNuvComboBox::StaticClass());
  registry.Register(TNuvSpeedButton::StaticClass());
  registry.Register(TPNGImageButton::StaticClass());
  registry.Register(TPNGImageButtonEx::StaticClass());
  registry.Register(TPNGImageState::StaticClass());
  registry.Register(TjwQuillonDateEdit::StaticClass());
  registry.Register(TPopControl::StaticClass());
}

void RegisterControlKitClasses(rtl::ClassRegistry& registry) {
  RegisterControlKitControls(registry);
  // Takes no registry: the editors go into the grid library's own state, which is why a caller
  // that must not change that uses the function above.
  RegisterKitGridEditors();
}

}  // namespace controls
