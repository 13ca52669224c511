/*
 * Offers the count-down dialog as a service and returns the dialog's answer unchanged.
 */
#include "carravel/services/ui_ex_service.h"

#include "carravel/core/dialog_layouts.h"
#include "dialogs/djs_dialog.h"

namespace carravel {

const host::ServiceClassRef kUIExServiceClass =
    host::MakeServiceClass<TUIExService, common::IUIExService>("TUIExService");

const common::BusinessPropertyTableBase& TUIExService::PublishedProperties() const {
  static const common::BusinessPropertyTable<TUIExService> table("TUIExService", TBusinessObject::Table());
  return table;
}

bool TUIExService::ShowCountDown(const std::string& format, int32_t seconds, const std::string& title) {
  // Named so that it lives until the dialog has closed; an unnamed temporary would end before the
  // dialog opens.
  const DialogLayoutScope layouts;
  return dialogs::ShowCountDownDialog(format, seconds, title);
}

}  // namespace carravel
