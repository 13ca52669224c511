#pragma once
// A stand-in for the company service's institution fact (company_institution_intf.h), seeded from the
// scenario's "wageServices"."publicInstitution" (a flag, false when absent). Every call is recorded under
// "ICompanyInstitution".

#include <memory>

#include <nlohmann/json.hpp>

#include "host/company_institution_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCompanyInstitution : public rtl::InterfacedObject<ICompanyInstitution> {
public:
  explicit ScriptedCompanyInstitution(std::shared_ptr<CallJournal> journal)
      : script_("ICompanyInstitution", journal) {}
  void SetPublicInstitution(bool value) { publicInstitution_ = value; }

  bool IsPublicInstitution() override {
    script_.Record("IsPublicInstitution", nlohmann::json::array());
    return publicInstitution_;
  }

private:
  ScriptedOperations script_;
  bool publicInstitution_ = false;
};

}  // namespace host
