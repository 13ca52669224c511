#pragma once
// The host's message boxes as the views show them: a warning, a note and a yes/no question.

#include <string>

#include "common/service_accessors.h"

namespace velquor {

inline void WarnUser(const std::string& text) { common::GetIUIService()->ShowWarning(text, 0); }
inline void InformUser(const std::string& text) { common::GetIUIService()->ShowInfo(text, 0); }
// True when the user answers yes.
inline bool AskUser(const std::string& text) { return common::GetIUIService()->AskYesNo(text, 0); }

}  // namespace velquor
