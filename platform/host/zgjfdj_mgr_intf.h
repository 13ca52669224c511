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
  // Stores every record of the array, or none; the records' members come in the order the caller built
  // them. The registration list view calls it AddRegistrations.
  virtual bool SaveRegistrations(const nlohmann::ordered_json& records) = 0;
  // The staged records of the person of the condition {"xm", "zjlxDm", "zjhm", "swjgDm", "sjgghdqDm"}
  // (an empty or missing member matches every record), each with its "czlx"; page and size -1 for all.
  virtual void QueryRegistrations(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                  int32_t size) = 0;
  // The person keys (person_key.h) of the staged records under the office, each once; false when they
  // cannot be read (GetLastError).
  virtual bool GetRegistrationKeys(const std::string& swjgDm, nlohmann::json& keys) = 0;
  // Removes the records of the ids; false when one of them is not staged.
  virtual bool DeleteRegistrations(const nlohmann::json& ids) = 0;
  // The staged insurance rows of the record.
  virtual void GetRegistrationXzList(const std::string& id, nlohmann::json& rows) = 0;
  // The number of staged records matching the condition (also "czlx" as text).
  virtual int32_t CountRegistrations(const nlohmann::json& condition) = 0;
  // Sends one tax office's group {"swjgDm", "list": [staged records]}: the records leave the staged list and
  // become one submission record. The progress window covers `share` of its scale.
  virtual bool SubmitGroup(const nlohmann::json& group, IProgressView* progress, int32_t share) = 0;
  // Submission records {"id", "tjsj", "swjgDm", "zgrs", "zt"} under the condition {"zt", "tjsjq", "tjsjz"}
  // (texts, each optional); page and size -1 for all, as for the staged records.
  virtual int32_t CountSubmissions(const nlohmann::json& condition) = 0;
  virtual void QuerySubmissions(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                int32_t size) = 0;
  // Asks the tax side for the result of one submission record; its status and results change.
  virtual bool FetchFeedback(const nlohmann::json& record, IProgressView* progress, int32_t share) = 0;
  // The employees of a submission under {"id", "xm", "zjlx", "zjhm", "czlx", "cljg"} ("cljg" "1" processed
  // well, "2" refused).
  virtual int32_t CountEmployeeResults(const nlohmann::json& condition) = 0;
  virtual bool QueryEmployeeResults(const nlohmann::json& condition, nlohmann::json& rows, int32_t page,
                                    int32_t size) = 0;
  // The insurance rows of one employee result under {"id", "cljg"}, and those of every employee matching
  // an employee condition.
  virtual int32_t CountXzResults(const nlohmann::json& condition) = 0;
  virtual void QueryXzResults(const nlohmann::json& condition, nlohmann::json& rows, int32_t page,
                              int32_t size) = 0;
  virtual bool QueryAllXzResults(const nlohmann::json& condition, nlohmann::json& rows) = 0;
};

}  // namespace host
