#pragma once
// The staged-registration manager, an outside component: it keeps the company's staged employee
// contribution registrations (JSON records with their insurance rows under "xzList") until the user
// submits them, and gives each stored record its "id". Conventions of the host's interfaces in
// sys_param_intf.h: only the operations used, in the order of their positions.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IProgressView;

struct IZgjfdjMgr : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{CC3C0710-145F-4EFB-82DE-E446022BFFA1}");

  // The reason of the last failed call. The registration list view calls it GetErrorMsg.
  virtual void GetLastError(std::string& text) = 0;
  // Stores one record. The registration list view calls it UpdateRegistration.
  virtual bool SaveRegistration(const nlohmann::json& record) = 0;
  // Stores every record of the array, or none. The registration list view calls it AddRegistrations.
  virtual bool SaveRegistrations(const nlohmann::json& records) = 0;
  // The staged records of the person of the condition {"xm", "zjlxDm", "zjhm", "swjgDm", "sjgghdqDm"}
  // (an empty or missing member matches every record), each with its "czlx"; page and size -1 for all.
  virtual void QueryRegistrations(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                  int32_t size) = 0;
  // Removes the records of the ids; false when one of them is not staged.
  virtual bool DeleteRegistrations(const nlohmann::json& ids) = 0;
  // The staged insurance rows of the record.
  virtual void GetRegistrationXzList(const std::string& id, nlohmann::json& rows) = 0;
  // The number of staged records matching the condition (also "czlx" as text).
  virtual int32_t CountRegistrations(const nlohmann::json& condition) = 0;
  // Sends one tax office's group {"swjgDm", "list": [staged records]}: the records leave the staged list and
  // become one submission record. The progress window covers `share` of its scale.
  virtual bool SubmitGroup(const nlohmann::json& group, IProgressView* progress, int32_t share) = 0;
};

}  // namespace host
