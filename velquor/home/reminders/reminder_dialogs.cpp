/*
 * Finds a function code in a constant table and runs the dialog function beside it; functions that
 * take no parameter are wrapped to fit the table's signature.
 */
#include "velquor/home/reminders/reminder_dialogs.h"

#include <array>

#include "velquor/home/reminders/cached_list_dlg.h"
#include "velquor/home/reminders/conflict_jfgz_dialog.h"
#include "velquor/home/reminders/reminder_detail_dlg.h"

namespace velquor {

namespace {

using ReminderDialog = void (*)(const std::string& funcParam);

void OpenConflictJfgz(const std::string&) { ShowConflictJfgz(); }
void OpenLtxryxx(const std::string&) { ShowLtxryxx(); }
void OpenPksb4403(const std::string&) { ShowPksb4403(); }

struct ReminderCode {
  const char* funcCode;
  ReminderDialog open;
};

// Conflicting contribution wages, retired persons, poverty relief, employee special-category changes and
// unit status changes.
const std::array<ReminderCode, 5> kReminderCodes{{
    {"jfgzyc4403", OpenConflictJfgz},
    {"ltxry_tx", OpenLtxryxx},
    {"pksb_tx", OpenPksb4403},
    {"ygcbrytslbbg_tx", ShowYgcbrytlsbBgxx},
    {"dwztdbxx_tx", ShowDwztdbxx},
}};

}  // namespace

// The comparison is exact, letter case included. True means only that the code was found: the
// openers return nothing, so a failure inside a dialog does not show in the answer.
bool OpenReminderDialog(const std::string& funcCode, const std::string& funcParam) {
  for (const ReminderCode& code : kReminderCodes) {
    if (funcCode != code.funcCode) continue;
    code.open(funcParam);
    return true;
  }
  return false;
}

}  // namespace velquor
