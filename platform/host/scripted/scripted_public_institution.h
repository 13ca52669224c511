#pragma once
// A stand-in for the company service's public-institution side interface (company_institution_intf.h),
// seeded from the scenario's "wageServices"."publicInstitution" (true or false, default false). Every
// call is recorded under "ICompanyInstitution".

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/company_institution_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPublicInstitution : public rtl::InterfacedObject<ICompanyInstitution> {
public:
  explicit ScriptedPublicInstitution(std::shared_ptr<CallJournal> journal)
      : script_("ICompanyInstitution", journal) {}
  // The "wageServices" member; a "publicInstitution" that is no Boolean raises rtl::Exception.
  void Load(const nlohmann::json& wageServices, const std::string& memberPath);
  void Set(bool publicInstitution) { publicInstitution_ = publicInstitution; }

  bool IsPublicInstitution() override;

private:
  ScriptedOperations script_;
  bool publicInstitution_ = false;
};

}  // namespace host
