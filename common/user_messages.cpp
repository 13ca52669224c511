/*
 * Passes each message to the UI service, which is fetched anew for every call, with 0 for the
 * owner window.
 */
#include "common/user_messages.h"

#include "common/service_accessors.h"

namespace common {

void Warn(const std::string& text) { GetIUIService()->ShowWarning(text, 0); }

void Inform(const std::string& text) { GetIUIService()->ShowInfo(text, 0); }

bool Ask(const std::string& text) { return GetIUIService()->AskYesNo(text, 0); }

}  // namespace common
