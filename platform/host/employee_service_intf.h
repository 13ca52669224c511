#pragma once
// The employee service, an outside component that the employee views reach by its interface id: it runs
// the gateway's asynchronous employee tasks and keeps their data locally. Conventions of the host's
// interfaces (sys_param_intf.h): only the operations used, in the order of their positions.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace rtl {
class StringList;
}  // namespace rtl

namespace host {

struct IEmployeeService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{79A5D5A7-E54F-4F6A-9CB1-5E1DB0CDCE56}");

  // Starts the task; its serial number for the polls. False with the error text when it cannot.
  virtual bool StartAsynTask(const std::string& taskId, std::string& serial, std::string& error) = 0;  // 42
  // 0 finished (data set), -1 failed (error set), anything else pending.
  virtual int32_t GetAsynTaskResult(const std::string& taskId, const std::string& serial, std::string& error,
                                    std::string& data) = 0;  // 43
  // Stores the fetched registration, wage and second registration data; false with the error text.
  virtual bool SaveYgcbxx(const std::string& registrations, const std::string& wages, int32_t reserved1,
                          int32_t reserved2, std::string& error, const std::string& specialRegistrations) = 0;  // 44
  // Whether registration and wage data are held locally.
  virtual bool HasLocalYgcbdjxx() = 0;  // 54
  virtual bool HasLocalYgjfgz() = 0;    // 55
  // A company becomes current: the employee lists and the saved details of the last one are dropped.
  virtual void ResetForCompany() = 0;
  virtual void ResetForCompany2() = 0;
  // The reception status of the employees' insured-registration changes in the query's period (JSON
  // {"cssjq", "cssjz", "clzt"}): true with the answer (a JSON object text with "yblsh").
  virtual bool QueryReceptionStatus(const std::string& query, std::string& answer) = 0;
  // Renews the company's local data that depends on the rule files; false when it could not.
  virtual bool RefreshCompanyData(const std::string& djxh) = 0;

  // The employees kept locally, as the registration dialogs read them.
  // The company's employees: an array of {"zgdjxh", "xm", "sjgghdqDm", "zjlxDm", "zjhm"}.
  virtual void GetEmployeeList(nlohmann::json& employees) = 0;
  // The codes of the tax offices under which the employee is registered.
  virtual void GetEmployeeTaxOffices(const std::string& zgdjxh, nlohmann::json& codes) = 0;
  // The employee's insurance registrations under the office, of the unit number (empty or "0": all units).
  virtual void GetEmployeeXzList(const std::string& zgdjxh, const std::string& swjgDm, const std::string& dwbh,
                                 nlohmann::json& rows) = 0;
  // The employee's base information under the office; false (info null) when the company has no such
  // employee there.
  virtual bool GetEmployeeInfo(const std::string& xm, const std::string& sfzjlx, const std::string& sfzjhm,
                               const std::string& sjgghdqDm, const std::string& swjgDm, nlohmann::json& info) = 0;
  // The company's employees registered under the office: an object from person key (person_key.h) to the
  // employee's base information there with its "zgdjxh". False with the error text when it cannot be read.
  virtual bool GetEmployeeIndex(const std::string& swjgDm, nlohmann::json& index, std::string& error) = 0;
  // Puts the employee into the group: idPath "," followed by every id from the top down, each followed
  // by ","; groupId -1 for none. False with the error text when it is not stored.
  virtual bool SetEmployeeGroup(const std::string& reserved, const std::string& ygdjxh, const std::string& idPath,
                                int32_t groupId, std::string& error) = 0;
  // The employee's insurance registrations: an array of {"dwsbbm", "dwsbbm_mc", "ygsbbm", "sbjbjgdm",
  // "xzlx_dm", "rycbtslb_dm", "ksjfrq", "tzjfrq"}.
  virtual void GetEmployeeRegistrations(const std::string& ygdjxh, nlohmann::json& registrations) = 0;
  // The special-category periods of the registrations' units and persons: an array of {"dwbh", "rybh",
  // "sbjbjg_dm", "xzlx_dm", "yxqq", "yxqz", "cbrytslb_dm"}.
  virtual void GetSpecialCategories(const nlohmann::json& registrations, nlohmann::json& periods) = 0;
  // The persons' insurance registrations with the tax side, now. queries: an object of records keyed by
  // person key, each with "xm", "zjlx", "zjhm"; each is filled with "resultCode" ("0" found), "message",
  // "xb", "csrq" and "units" [{"dwbh", "sbjbjgDm", "grbh", "periods": [{"xzlxDm", "tslbDm", "ksny",
  // "zzny"}]}]. False with the error text when the query itself failed.
  virtual bool QueryInsuredRegistrations(const std::string& djxh, nlohmann::json& queries, int32_t& count,
                                         std::string& error, IProgressView* progress, int32_t amount) = 0;
  // The insurance list: Prepare once before the first query; the keys (ygdjxh) of the employees matching
  // the condition {"xm", "zjlx", "zjhm", "fzid" (-1 none), "dwbh"} in display order; the rows of keys given
  // as single-quoted texts joined by ",", each {"xm", "xb", "zjlx", "zjhm", "fullname", "dwbhs", "xzList",
  // "ygdjxh", "fzid"}.
  virtual void Prepare() = 0;
  virtual void QueryEmployeeKeys(const nlohmann::json& condition, int32_t kind, nlohmann::json& keys) = 0;
  virtual void GetEmployeeRows(const std::string& keys, int32_t kind, nlohmann::json& rows) = 0;
  // Renews the group full names the list reads.
  virtual void RefreshGroupNames(const std::string& djxh, std::string& value) = 0;
  // Reads the group-assignment workbook and stores the assignments; false with the message.
  virtual bool ImportGroupAssignments(const std::string& djxh, const std::string& file, std::string& message,
                                      IProgressView* progress, int32_t& total, int32_t& imported) = 0;
  // One entry per employee matching the condition (an SQL fragment starting with "and"): the employee key
  // (EmployeeKey, employee_key.h) = the column's value.
  virtual void GetYgValueMap(const std::string& djxh, const std::string& column, rtl::StringList& list,
                             const std::string& condition) = 0;
};

}  // namespace host
