#include "velquor/home/reminder_dialogs.h"

#include <array>

#include "common/log.h"
#include "velquor/home/frm_conflict_jfgz.h"

namespace velquor {

namespace {

using ReminderDialog = void (*)(const std::string& funcParam);

void OpenConflictJfgz(const std::string&) { ShowConflictJfgz(); }

struct ReminderCode {
  const char* funcCode;
  const char* dialog;     // the routine's name, for the log
  ReminderDialog open;    // null while the dialog is not built
};

// Conflicting contribution wages, retired persons, poverty relief, employee special-category changes and
// unit status changes.
const std::array<ReminderCode, 5> kReminderCodes{{
    {"jfgzyc4403", "ShowConflictJfgz", OpenConflictJfgz},
    {"ltxry_tx", "ShowLtxryxx", nullptr},
    {"pksb_tx", "ShowPksb4403", nullptr},
    {"ygcbrytslbbg_tx", "ShowYgcbrytlsbBgxx", nullptr},
    {"dwztdbxx_tx", "ShowDwztdbxx", nullptr},
}};

}  // namespace

bool OpenReminderDialog(const std::string& funcCode, const std::string& funcParam) {
  for (const ReminderCode& code : kReminderCodes) {
    if (funcCode != code.funcCode) continue;
    if (code.open != nullptr) code.open(funcParam);
    else common::LogError(std::string("[OpenItem]") + code.dialog + " is not available in this version");
    return true;
  }
  return false;
}

}  // namespace velquor
