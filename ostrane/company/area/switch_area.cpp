/*
 * Runs the area dialog modally and frees it afterwards; the modal result is not passed on.
 */
#include "ostrane/company/area/switch_area.h"

#include <memory>

#include "ostrane/company/area/switch_area_dialog.h"

namespace ostrane {

void ShowSwitchArea() {
  std::unique_ptr<TFrmSwitchArea, vcl::Freer> form(vcl::Create<TFrmSwitchArea>(nullptr));
  form->ShowModal();
}

}  // namespace ostrane
