#include "controls/register_control_kit_classes.h"

#include "controls/brel_panel.h"
#include "controls/brel_reg_ini_file.h"
#include "controls/control_msg_hint.h"
#include "controls/date_edit.h"
#include "controls/frame_controller.h"
#include "controls/grid_editors.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "controls/png_image_button.h"
#include "controls/png_image_state.h"

namespace controls {

void RegisterControlKitClasses(rtl::ClassRegistry& registry) {
  registry.Register(TBrelCustomPanel::StaticClass());
  registry.Register(TBrelPanel::StaticClass());
  registry.Register(TBrelFrameController::StaticClass());
  registry.Register(TBrelRegIniFile::StaticClass());
  registry.Register(TControlMsgHint::StaticClass());
  registry.Register(TNuvEdit::StaticClass());
  registry.Register(TNuvCheckBox::StaticClass());
  registry.Register(TNuvRadioButton::StaticClass());
  registry.Register(TNuvComboBox::StaticClass());
  registry.Register(TNuvSpeedButton::StaticClass());
  registry.Register(TPNGImageButton::StaticClass());
  registry.Register(TPNGImageButtonEx::StaticClass());
  registry.Register(TPNGImageState::StaticClass());
  registry.Register(TjwQuillonDateEdit::StaticClass());
  registry.Register(TPopControl::StaticClass());
  RegisterKitGridEditors();
}

}  // namespace controls
