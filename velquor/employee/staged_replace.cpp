/*
 * Swaps a stored registration for its changed version by deleting it under its "id", saving the
 * new one and, if that fails, saving the old one again.
 */
#include "velquor/employee/staged_replace.h"

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

constexpr char kSaveFailed[] = "保存失败：";

std::string LastError(host::IZgjfdjMgr& manager) {
  std::string error;
  manager.GetLastError(error);
  return error;
}

}  // namespace

bool ReplaceStagedRecord(const nlohmann::json& staged, const nlohmann::json& changed) {
  auto manager = common::GetIZgjfdjMgr();
  auto ui = common::GetIUIService();
  if (!manager->DeleteRegistrations(nlohmann::json::array({RecordText(staged, "id")}))) {
    ui->ShowWarning(kSaveFailed + LastError(*manager), 0);
    return false;
  }
  if (manager->SaveRegistration(changed)) return true;
  // Read before the restoring save, since a further manager call could replace the error text.
  const std::string error = LastError(*manager);
  const bool restored = manager->SaveRegistration(staged);
  ui->ShowWarning(kSaveFailed + error + (restored ? kOldRecordKept : kOldRecordLost), 0);
  return false;
}

}  // namespace velquor
