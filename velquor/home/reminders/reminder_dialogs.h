#pragma once
// The reminder codes of the home page's lists that open a dialog instead of a host function, in one
// table: "jfgzyc4403", "ltxry_tx", "pksb_tx", "ygcbrytslbbg_tx", "dwztdbxx_tx".

#include <string>

namespace velquor {

// Opens the reminder's dialog (with funcparam where the dialog takes it) and answers true when funcCode
// is a reminder code; a dialog not built into this plug-in is logged instead. False for any other code.
bool OpenReminderDialog(const std::string& funcCode, const std::string& funcParam);

}  // namespace velquor
