#pragma once
// A stand-in for the staged-registration manager (scenario member "registrationManager"): it keeps the
// staged records in memory for the run and gives each stored record the next "id" ("1", "2", ...).
//   {"records": [{"czlx": 1, "xm": "...", "swjgDm": "...", "xzList": [...]}],
//    "SaveRegistrations": {"result": false, "error": "数据库已锁定"}}
// "records" seeds the staged list, "submissions" the sent records ({"id", "tjsj", "swjgDm", "zgrs", "zt",
// "list": [employee with "xzList"]}); a seeded submission without "tjsj" was sent as the run started, so
// that a demo's records of this month show it. An operation with a script (scripted_operations.h) takes its answer
// from the script: a failing step fails the call with the step's error, a succeeding step lets the call
// do its work (so a test makes the first store fail and the next one succeed). Every call is recorded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/scripted/scripted_operations.h"
#include "host/zgjfdj_mgr_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

// The rows of one page (from 1) of the given size; all of them for page or size -1.
nlohmann::json PageOfRows(const nlohmann::json& rows, int32_t page, int32_t size);

class ScriptedZgjfdjMgr : public rtl::InterfacedObject<IZgjfdjMgr> {
public:
  explicit ScriptedZgjfdjMgr(std::shared_ptr<CallJournal> journal) : script_("IZgjfdjMgr", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // The staged records in the order they were stored, each with its "id" and "xzList".
  const nlohmann::json& Records() const { return records_; }

  void GetLastError(std::string& text) override;
  bool SaveRegistration(const nlohmann::json& record) override;
  bool SaveRegistrations(const nlohmann::ordered_json& records) override;
  void QueryRegistrations(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                          int32_t size) override;
  // The keys of the records under the office, each once; a failing script fails it.
  bool GetRegistrationKeys(const std::string& swjgDm, nlohmann::json& keys) override;
  bool DeleteRegistrations(const nlohmann::json& ids) override;
  void GetRegistrationXzList(const std::string& id, nlohmann::json& rows) override;
  // zgjfdj_submission.cpp
  int32_t CountRegistrations(const nlohmann::json& condition) override;
  bool SubmitGroup(const nlohmann::json& group, IProgressView* progress, int32_t share) override;
  // zgjfdj_feedback.cpp
  int32_t CountSubmissions(const nlohmann::json& condition) override;
  void QuerySubmissions(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                        int32_t size) override;
  bool FetchFeedback(const nlohmann::json& record, IProgressView* progress, int32_t share) override;
  int32_t CountEmployeeResults(const nlohmann::json& condition) override;
  bool QueryEmployeeResults(const nlohmann::json& condition, nlohmann::json& rows, int32_t page,
                            int32_t size) override;
  int32_t CountXzResults(const nlohmann::json& condition) override;
  void QueryXzResults(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) override;
  bool QueryAllXzResults(const nlohmann::json& condition, nlohmann::json& rows) override;
  // The submission records in the order they were made: {"id", "tjsj", "swjgDm", "zgrs", "zt", "list"},
  // "list" the employees with their results and "xzList"; seeded by the member "submissions".
  const nlohmann::json& Submissions() const { return submissions_; }
  // Told of each employee that the feedback of a record awaiting it finds processed well, as submitted
  // (with the record's "swjgDm" when the employee has none): the people the tax side registered.
  void OnRegistered(std::function<void(const nlohmann::json& employee)> listener) {
    onRegistered_ = std::move(listener);
  }

private:
  // Records the call; false when its script fails it.
  bool Asked(const char* operation, nlohmann::json arguments);
  // Keeps the records, moved in, each with a new id; false (nothing kept) when one is no object.
  bool Store(const char* operation, nlohmann::json records);
  nlohmann::json::iterator Find(const std::string& id);
  // zgjfdj_feedback.cpp: the submission records, employee results and insurance rows matching conditions.
  nlohmann::json MatchingSubmissions(const nlohmann::json& condition) const;
  nlohmann::json MatchingEmployees(const nlohmann::json& condition) const;
  nlohmann::json MatchingXzRows(const nlohmann::json& condition) const;
  void TellRegistered(const nlohmann::json& submission) const;
  // The staged records matching the condition, in the order stored.
  nlohmann::json Matching(const nlohmann::json& condition) const;

  ScriptedOperations script_;
  nlohmann::json records_ = nlohmann::json::array();
  int64_t lastId_ = 0;
  nlohmann::json submissions_ = nlohmann::json::array();
  std::function<void(const nlohmann::json& employee)> onRegistered_;
};

}  // namespace host
