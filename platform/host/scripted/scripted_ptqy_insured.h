#pragma once
// A stand-in for the company service's occupational-injury insured registrations (ptqy_insured_intf.h),
// recorded under "ICompanyService". Scenario member "ptqyInsured": "registrations", the stored ones
// (objects with "xzlxDm", "tsdwlbMc", "sssfxzqhMc", "dwbh", "sbjbjgDm", "zgswjgDm" and "yxbz" "Y" or
// "N"), and "update", what an update fetches from the tax side (it replaces the stored ones; without it
// the update fails). Lists are the distinct values of the stored registrations in order; a filter value
// "" passes all. Operations may be scripted as well (scripted_operations.h).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/ptqy_insured_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPtqyInsured : public rtl::InterfacedObject<IPtqyInsuredRegistrations> {
public:
  explicit ScriptedPtqyInsured(std::shared_ptr<CallJournal> journal) : script_("ICompanyService", journal) {}
  ScriptedOperations& Script() { return script_; }
  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetPtqyUnitNumbers(const std::string& zgswjg, const std::string& valid, nlohmann::json& list) override;
  void GetPtqyAgencies(const std::string& zgswjg, const std::string& dwbh, nlohmann::json& list) override;
  void QueryPtqyInsured(const std::string& zgswjg, const std::string& dwbh, const std::string& sbjbjgDm,
                        nlohmann::json& list) override;
  bool UpdatePtqyInsured(IProgressView* progress, int32_t share, int32_t reserved1, int32_t reserved2) override;
  void GetLastError(std::string& text) override { text = script_.LastError(); }

private:
  nlohmann::json Matching(const std::string& zgswjg, const std::string& dwbh, const std::string& sbjbjgDm,
                          bool validOnly) const;
  static nlohmann::json Distinct(const nlohmann::json& registrations, const char* member);

  ScriptedOperations script_;
  nlohmann::json stored_ = nlohmann::json::array();
  nlohmann::json update_;
};

}  // namespace host
