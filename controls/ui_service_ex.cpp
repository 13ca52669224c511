/*
 * Passes the views' two questions on to the kit's message box and count-down dialog and returns
 * their answers unchanged, with the box kind fixed here.
 */
#include "controls/ui_service_ex.h"

#include "controls/count_down_form.h"
#include "controls/msg_dlg_box.h"

namespace controls {

namespace {
constexpr uint8_t kYesNoKind = 7;
}

int TUIServiceEx::ShowMsgWithCheck(const std::string& message, bool& ticked, const std::string& checkCaption) {
  return MsgDlgBox(kYesNoKind, message, ticked, checkCaption);
}

int TUIServiceEx::ShowCountDown(const std::string& format, int seconds, const std::string& title) {
  return ShowCountDownBox(format, seconds, title);
}

}  // namespace controls
