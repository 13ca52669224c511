#include "controls/ui_service_ex.h"

#include "controls/msg_dlg_box.h"

namespace controls {

namespace {
constexpr uint8_t kYesNoKind = 7;
}

int TUIServiceEx::ShowMsgWithCheck(const std::string& message, bool& ticked, const std::string& checkCaption) {
  return MsgDlgBox(kYesNoKind, message, ticked, checkCaption);
}

}  // namespace controls
