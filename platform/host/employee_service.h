#pragma once
// A scriptable stand-in for the employee service. Per task id the script says whether the start works
// and what each poll answers, round by round; the last answer repeats. Unscripted tasks start and finish
// at the first poll with {"count":0}. Everything asked is recorded. A scenario's "employeeService"
// member holds the same script:
//   {"tasks": {"0228": {"startError": "", "polls": [{"result": 1}, {"result": 0, "data": {"count": 3}}]}},
//    "saveError": "", "localRegistrations": false, "localWages": false}

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/employee_reception.h"
#include "host/employee_service_intf.h"
#include "host/scripted/call_journal.h"
#include "rtl/interfaced_object.h"

namespace host {

struct EmployeePoll {
  int32_t result = 0;
  std::string data;  // JSON text
  std::string error;
};

struct EmployeeTaskScript {
  std::string startError;  // the start fails with it when set
  std::vector<EmployeePoll> polls;
};

struct EmployeeSave {
  std::string registrations, wages, specialRegistrations;
};

class EmployeeService : public rtl::InterfacedObject<IEmployeeService> {
public:
  // Script side.
  void LoadScenario(const nlohmann::json& scenario);
  void SetTask(const std::string& taskId, EmployeeTaskScript script);
  void SetSaveError(const std::string& error);
  void SetLocalData(bool registrations, bool wages);
  std::vector<std::string> Started() const;
  std::vector<std::string> Polled() const;
  std::vector<EmployeeSave> Saved() const;
  // The companies whose data RefreshCompanyData renewed, in order.
  std::vector<std::string> Refreshed() const;

  bool StartAsynTask(const std::string& taskId, std::string& serial, std::string& error) override;
  int32_t GetAsynTaskResult(const std::string& taskId, const std::string& serial, std::string& error,
                            std::string& data) override;
  bool SaveYgcbxx(const std::string& registrations, const std::string& wages, int32_t reserved1, int32_t reserved2,
                  std::string& error, const std::string& specialRegistrations) override;
  bool HasLocalYgcbdjxx() override;
  bool HasLocalYgjfgz() override;
  void ResetForCompany() override;
  void ResetForCompany2() override;
  bool QueryReceptionStatus(const std::string& query, std::string& answer) override;
  // The queries asked, in order.
  std::vector<std::string> ReceptionQueries() const;
  bool RefreshCompanyData(const std::string& djxh) override;
  // The employee records (employee_records.cpp), from the member's "employees":
  //   [{"zgdjxh", "xm", "sjgghdqDm", "zjlxDm", "zjhm",
  //     "offices": {"<swjgDm>": {"info": {...base information...}, "xzList": [{"dwbh", ...}]}}}]
  void LoadEmployees(const nlohmann::json& employees);
  void GetEmployeeList(nlohmann::json& employees) override;
  void GetEmployeeTaxOffices(const std::string& zgdjxh, nlohmann::json& codes) override;
  void GetEmployeeXzList(const std::string& zgdjxh, const std::string& swjgDm, const std::string& dwbh,
                         nlohmann::json& rows) override;
  bool GetEmployeeInfo(const std::string& xm, const std::string& sfzjlx, const std::string& sfzjhm,
                       const std::string& sjgghdqDm, const std::string& swjgDm, nlohmann::json& info) override;
  // The employees with base information under the office, by person key; never fails.
  bool GetEmployeeIndex(const std::string& swjgDm, nlohmann::json& index, std::string& error) override;
  // The employees' groups (employee_groups.cpp): an employee's "fzid" and "idPath" in its record; found
  // by "ygdjxh", else by "zgdjxh".
  bool SetEmployeeGroup(const std::string& reserved, const std::string& ygdjxh, const std::string& idPath,
                        int32_t groupId, std::string& error) override;
  // From the record's "registrations" and "specialPeriods" (employee_insurance.cpp).
  void GetEmployeeRegistrations(const std::string& ygdjxh, nlohmann::json& registrations) override;
  void GetSpecialCategories(const nlohmann::json& registrations, nlohmann::json& periods) override;
  // From the member's "insuredRegistrations" (employee_insured_query.cpp): [{"xm", "zjlx", "zjhm",
  // "resultCode", "xb", "csrq", "units"}] matched by the three; an unknown person gets "resultCode" "-1".
  // "insuredQueryError" makes the query fail with it.
  bool QueryInsuredRegistrations(const std::string& djxh, nlohmann::json& queries, int32_t& count,
                                 std::string& error, IProgressView* progress, int32_t amount) override;
  void LoadInsuredRegistrations(const nlohmann::json& member);
  // The companies asked for, in order.
  std::vector<std::string> InsuredQueries() const;
  // The insurance list (employee_list.cpp), from the records: "ygdjxh" (else "zgdjxh"), "xm", "xb",
  // "zjlxDm", "zjhm", "dwbhs", "xzList", "fzid", "idPath"; a group's full name from the member's
  // "groupNames" {"<id>": "<full name>"}. Names and numbers match by part, a group with its subgroups.
  // Kind 0 lists only the employees who stopped paying, those with a non-empty "stoppedXzList"
  // [{"xzlx_dm", "max_tzjfrq"}], which their rows carry as "xzList".
  // Other kinds leave out those who stopped every type ("xzList" empty, "stoppedXzList" not).
  void Prepare() override;
  void QueryEmployeeKeys(const nlohmann::json& condition, int32_t kind, nlohmann::json& keys) override;
  void GetEmployeeRows(const std::string& keys, int32_t kind, nlohmann::json& rows) override;
  void RefreshGroupNames(const std::string& djxh, std::string& value) override;
  void SetGroupNames(const nlohmann::json& names);
  // Sheet 1 of the workbook: row 0 the header, from row 1 name, document type name, number, level-1 to
  // level-3 group names; the group path's ids from the member's "groupPaths" {"A-B": {"id", "idPath"}}.
  bool ImportGroupAssignments(const std::string& djxh, const std::string& file, std::string& message,
                              IProgressView* progress, int32_t& total, int32_t& imported) override;
  // The key lists asked for by GetEmployeeRows, in order.
  std::vector<std::string> RowRequests() const;
  // The employee's record as kept now; null when there is none.
  nlohmann::json EmployeeRecord(const std::string& ygdjxh);
  // From the records (employee_value_map.cpp): the key of "xm", "zjlxDm", "zjhm" = the member named by
  // the column; a condition naming "fzid" keeps the employees in a group (a "fzid" other than -1).
  void GetYgValueMap(const std::string& djxh, const std::string& column, rtl::StringList& list,
                     const std::string& condition) override;
  // The employee-record operations asked, by name, in order.
  std::vector<std::string> RecordsAsked() const;
  // An employee the tax side registered (employee_registration.cpp): the submitted registration record
  // {"czlx", "swjgDm", "xm", "zjlxDm", "zjhm", "sjgghdqDm", "xb", "csrq", ..., "xzList": [{"xzlxDm",
  // "sbjbjgDm", "dwbh", "ksjfyf", ...}]} of an addition (1) or a change (2) joins the person's record (a new
  // one, serial "ZG<n>", for a person not yet kept) under its office; other operations change nothing.
  void TakeRegistered(const nlohmann::json& submitted);
  // The calls of the lists (QueryEmployeeKeys, GetEmployeeRows) also go to the journal, with their
  // arguments, the last one (keys, rows) as answered, so that a run's output shows what the lists got.
  void SetJournal(std::shared_ptr<CallJournal> journal);
  // The reception queries beside the service, loaded from the same member (employee_reception.h).
  const rtl::ComPtr<EmployeeReceptionService>& Reception() const { return reception_; }

private:
  const nlohmann::json* FindEmployee(const std::string& zgdjxh) const;
  // The record of the submitted record's person, appended with a new serial when there is none.
  nlohmann::json& PersonRecord(const nlohmann::json& submitted);
  void Journal(const char* operation, nlohmann::json arguments);
  // The key a list gives for the employee: "ygdjxh", else "zgdjxh".
  static std::string SerialOf(const nlohmann::json& employee);
  nlohmann::json* FindByYgdjxh(const std::string& ygdjxh);
  // Adds the record to the employees and its serial to the index.
  nlohmann::json& AddEmployee(nlohmann::json employee);
  void Asked(const char* operation);
  // What the service was asked is kept while its journal keeps calls (or while it has none).
  bool KeepsAsked() const;

  nlohmann::json employees_ = nlohmann::json::array();
  // The position in employees_ of each serial ("ygdjxh", else "zgdjxh"), the first record of a serial kept:
  // a page's fetch costs what the page holds, not what the store holds.
  std::unordered_map<std::string, size_t> bySerial_;
  std::vector<std::string> recordsAsked_;
  int64_t lastSerial_ = 0;
  std::shared_ptr<CallJournal> journal_;
  nlohmann::json insuredAnswers_ = nlohmann::json::array();
  std::string insuredQueryError_;
  nlohmann::json groupNames_ = nlohmann::json::object();
  nlohmann::json groupPaths_ = nlohmann::json::object();
  std::vector<std::string> rowRequests_;
  std::vector<std::string> insuredQueries_;
  rtl::ComPtr<EmployeeReceptionService> reception_ = rtl::MakeCom<EmployeeReceptionService>();
  std::string receptionAnswer_;  // "" when the scenario gives none: the query fails
  std::vector<std::string> receptionQueries_;
  mutable std::mutex mutex_;
  std::map<std::string, EmployeeTaskScript> tasks_;
  std::map<std::string, size_t> pollCounts_;
  std::string saveError_;
  bool localRegistrations_ = false;
  bool localWages_ = false;
  std::vector<std::string> started_;
  std::vector<std::string> polled_;
  std::vector<EmployeeSave> saved_;
  std::vector<std::string> refreshed_;
};

}  // namespace host
