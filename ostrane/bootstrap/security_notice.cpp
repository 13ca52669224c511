/*
 * Decides whether the security notice has to be shown and stores a confirmation. The other
 * edition's mutex is consulted first, then the stored setting, and only then does the dialog run.
 * Declining stores nothing.
 */
#include "ostrane/bootstrap/security_notice.h"

#include <string>

#include "common/service_accessors.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/bootstrap/aqts_form.h"
#include "ostrane/core/platform_codes.h"
#include "win/kernel_object.h"
#include "win/mutex.h"

namespace ostrane {

namespace {

constexpr char kSection[] = "sys";
constexpr char kKey[] = "aqtx";

// Built on first use and empty until a replacement is set; empty selects the real form.
NoticeDialog& Dialog() {
  static NoticeDialog dialog;
  return dialog;
}

// True when the other edition already holds the mutex; else this process creates it and keeps it.
bool OtherEditionShowedIt() {
  win::HANDLE mutex = win::OpenMutex(win::MUTEX_ALL_ACCESS, win::FALSE, kNoticeMutexName);
  if (mutex != 0) {
    // Only the existence of the mutex matters, so the probing handle is closed at once.
    win::CloseHandle(mutex);
    return true;
  }
  static const win::HANDLE held = win::CreateMutex(win::FALSE, kNoticeMutexName);  // for the life of the process
  (void)held;
  return false;
}

}  // namespace

void SetNoticeDialog(NoticeDialog dialog) { Dialog() = std::move(dialog); }

bool ShowSecurityNotice() {
  // The merge test comes first, so an unmerged installation neither opens nor creates the mutex.
  if (GetSoftMerge().IsMergedWithOther() && OtherEditionShowedIt()) return true;
  const std::string file = SettingsFile();
  rtl::ComPtr<host::IBaseFuncs> funcs = common::GetIBaseFuncs();
  std::string acknowledged;
  funcs->ReadSetting(file, kSection, kKey, "", acknowledged);
  // Compared as exact text: "11" or "TRUE" shows the notice again.
  if (acknowledged == "1") return true;
  const bool ok = Dialog() ? Dialog()() : TfrmAqts::Acknowledged();
  if (ok) funcs->WriteSetting(file, kSection, kKey, "1");
  return ok;
}

}  // namespace ostrane
