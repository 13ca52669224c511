#pragma once
// A stand-in for the employee service's paged fee queries (scenario member "employeeFeeQueries"). It keeps
// the unit's acceptance records ("acceptance") and its employees' contribution wages ("wages").
// FetchJfdjJsqkPage hands the acceptance records out in order: the first continuation value is the
// position of the next record, the second the number of pages handed out. CountJfgzxx and QueryJfgzxx
// match the wages against the condition: unit number, agency, document type and number exactly, the name
// as a part of "xm", the group by "fzid", the validity start against "yxqq" and the end against "yxqz"
// (months, "yyyy-mm"). An operation the scenario scripts answers from its script instead; every call is
// recorded.

#include <memory>

#include <nlohmann/json.hpp>

#include "host/employee_fee_queries_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedEmployeeFeeQueries : public rtl::InterfacedObject<IEmployeeFeeQueries> {
public:
  explicit ScriptedEmployeeFeeQueries(std::shared_ptr<CallJournal> journal)
      : script_("IEmployeeFeeQueries", journal) {}
  ScriptedOperations& Script() { return script_; }
  // Scripts and the data members "acceptance" and "wages".
  void Load(const nlohmann::json& member, const std::string& memberPath);
  nlohmann::json& Acceptance() { return acceptance_; }
  nlohmann::json& Wages() { return wages_; }

  bool FetchJfdjJsqkPage(const std::string& djxh, int64_t& continuation1, int64_t& continuation2,
                         nlohmann::json& records, std::string& error, IProgressView* progress,
                         int32_t pageSize) override;
  int32_t CountJfgzxx(std::string& error, int32_t page, int32_t pageSize, const JfgzCondition& condition) override;
  bool QueryJfgzxx(nlohmann::json& records, std::string& error, int32_t page, int32_t pageSize,
                   const JfgzCondition& condition) override;

private:
  bool Matches(const nlohmann::json& wage, const JfgzCondition& condition) const;

  ScriptedOperations script_;
  nlohmann::json acceptance_ = nlohmann::json::array();
  nlohmann::json wages_ = nlohmann::json::array();
};

}  // namespace host
