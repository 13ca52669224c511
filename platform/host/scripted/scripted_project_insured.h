#pragma once
// A stand-in for the company service's insured registrations of construction projects
// (project_insured_intf.h), recorded under "ICompanyService". Scenario data in the member
// "companyService": "insuredRegistrations", the stored registrations (objects with "gcxmId", "dwbh",
// "sbjbjgDm", ... and their details "yqList", "jeList"), and "insuredRegistrationUpdate", what an
// update fetches from the tax side (it replaces the stored ones; without it the update fails). The lists
// are the distinct values of the stored registrations; a query compares the filter's values with the
// registrations' members, nothing else. Operations may be scripted as well (scripted_operations.h).

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "host/project_insured_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedProjectInsured : public rtl::InterfacedObject<IProjectInsuredRegistrations> {
public:
  explicit ScriptedProjectInsured(std::shared_ptr<CallJournal> journal) : script_("ICompanyService", journal) {}
  ScriptedOperations& Script() { return script_; }
  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  static const std::set<std::string>& DataMembers();

  bool UpdateInsuredRegistrations(IProgressView* progress, int32_t share, int32_t reserved1,
                                  int32_t reserved2) override;
  std::vector<std::string> GetUnitNumbers() override;
  void GetInsuredAgencyCodes(void* reserved, nlohmann::json& codes) override;
  void GetInsuredProjectIds(int32_t reserved1, int32_t reserved2, nlohmann::json& ids) override;
  void QueryInsuredRegistrations(const nlohmann::json& filter, nlohmann::json& registrations) override;
  bool GetInsuredDetail(const nlohmann::json& registration, nlohmann::json& detail, std::string& error) override;
  void GetLastError(std::string& text) override;

private:
  nlohmann::json Distinct(const char* member) const;

  ScriptedOperations script_;
  nlohmann::json stored_ = nlohmann::json::array();
  nlohmann::json update_;
};

}  // namespace host
