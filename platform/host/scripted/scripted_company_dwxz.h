#pragma once
// A stand-in for the company service's unit-note side interface (company_dwxz_intf.h), seeded from the
// scenario's "companyService"."dwxzTexts": an object from unit number to its note text. Every call is
// recorded under "ICompanyDwxz".

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/company_dwxz_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCompanyDwxz : public rtl::InterfacedObject<ICompanyDwxz> {
public:
  explicit ScriptedCompanyDwxz(std::shared_ptr<CallJournal> journal) : script_("ICompanyDwxz", journal) {}
  // The "companyService" member; "dwxzTexts" that is no object of texts raises rtl::Exception naming its path.
  void Load(const nlohmann::json& companyService, const std::string& memberPath);

  void GetDwxzText(const std::string& dwbh, std::string& text) override;

private:
  ScriptedOperations script_;
  std::map<std::string, std::string> texts_;
};

}  // namespace host
