/*
 * Works out which function codes are enabled for the current unit by running a fixed series of
 * rules against the configuration service. The rules pass nothing to each other directly: each
 * asks the service for the present state and sends it lists to show or hide. Their order therefore
 * matters wherever two rules name the same code, as the later call has the last word. The
 * tax-office filter is built separately from the unit's payer kinds and handed to the same
 * service.
 */
#include "velquor/home/homepage/function_rights.h"

#include <initializer_list>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"
#include "host/company_service_intf.h"
#include "host/dictionary_intf.h"
#include "host/platform_manager_intf.h"
#include "velquor/core/home_services.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

// Names of the declaration-function group that kind-2 units may not use.
constexpr char kKind2Hidden[] =
    "NONFUNCTION001,M7300-01-03-01-01,M7300-01-03-01-02,M7300-01-03-02-00,M7300-01-03-01-05,"
    "M7300-01-32-01-01,M7300-01-32-02-01,M7300-01-32-03-01,M7300-01-32-04-01";
constexpr char kQueryOnlyHidden[] = "M7300-01-02-01-00,M7300-01-06-11-00,M7300-01-06-12-00,M7300-01-06-17-00";
constexpr char kDownloadEmployees[] = "M7300-01-02-01-00";

// An entry is found as the name of a "name=value" entry or as a whole entry.
bool HasInsuranceType(const host::CodeList& types, const std::string& wanted) {
  // An empty piece, as in "A,,B", must match nothing; without this check it would match an entry
  // that starts with "=". For the rest, "01" matches "01" and "01=x" but not "010=x".
  if (wanted.empty()) return false;
  for (const std::string& type : types) {
    if (type == wanted || type.compare(0, type.find('='), wanted) == 0) return true;
  }
  return false;
}

// Made for a single run: the services, the area code and the unit's key are fetched once in the
// constructor, and the rules read them from the members.
class Rules {
public:
  Rules()
      : config_(common::GetISyspzxxIntf()),
        company_(common::GetICompanyService()),
        facts_(GetICompanyUnitFacts()),
        unit_(common::GetIKjywrInfo()) {
    common::GetIPlatformManager()->GetAreaCode(area_);
    djxh_ = unit_->GetDjxh();
  }

  void Run(bool withTaxOfficeFilter) {
    ResetHidden();
    // Area "32" skips the kind rules here and gets its own rules further down, after the
    // query-only rule.
    if (area_ != "32") UnitKindRules();
    EmployeeFuncRules();
    UnitNatureRules();
    QueryOnlyRule();
    if (area_ == "32") Area32Rules();
    WageTypeRule();
    config_->FilterFunctionsByJfrlx();
    if (withTaxOfficeFilter) config_->FilterFunctionsBySwjg(BuildTaxOfficeFilter());
    // The user's rights are applied last, after the unit's own rules and the filters.
    common::GetIUserRightsService()->ApplyUserRights();
  }

private:
  bool Available(const std::string& code) { return config_->IsFunctionEnabled(code); }
  bool Switch(const char* name) {
    std::string value;
    config_->GetXtcs(name, "", value);
    // Only the exact text "Y" switches on; a value left empty or written "y" counts as off.
    return value == "Y";
  }
  void Show(const std::string& codes) {
    // Callers rely on this check: they pass an empty text when none of their codes is available,
    // and the call then changes nothing.
    if (!rtl::Trim(codes).empty()) config_->EnableFunctions(codes);
  }
  void Hide(const std::string& codes) {
    if (!rtl::Trim(codes).empty()) config_->DisableFunctions(codes);
  }
  // The available ones of the codes, joined by ",".
  std::string AvailableOf(std::initializer_list<const char*> codes) {
    std::string list;
    for (const char* code : codes) {
      if (Available(code)) list += (list.empty() ? "" : ",") + std::string(code);
    }
    return list;
  }

  void ResetHidden() {
    config_->ClearDisabledFunctions();
    std::string codes;
    config_->GetEnabledFunctions(codes);
    Show(codes);
    // The buffer is emptied between the two reads so that enabled codes cannot remain in it and be
    // passed to Hide.
    codes.clear();
    config_->GetDisabledFunctions(codes);
    Hide(codes);
  }

  void UnitKindRules() {
    const int32_t kind = facts_->GetUnitKind(djxh_);
    // Kinds other than 0, 1 and 2 leave the codes as ResetHidden set them.
    if (kind == 0 || kind == 1) Show(DeclarationFuncs());
    else if (kind == 2) Hide(kKind2Hidden);
  }

  std::string DeclarationFuncs() {
    // The group code is the gate: when it is off, nothing is returned, even if single codes are
    // available. With the switch off and only M7300-01-03-01-02 available, the result is
    // "NONFUNCTION001,M7300-01-03-01-02".
    if (!Available("NONFUNCTION001")) return "";
    const std::string others =
        Switch("COMPATIBLE_SBFGL_042")
            ? AvailableOf({"M7300-01-32-01-01", "M7300-01-32-02-01", "M7300-01-32-03-01", "M7300-01-32-04-01"})
            : AvailableOf({"M7300-01-03-01-01", "M7300-01-03-01-02", "M7300-01-03-01-05", "M7300-01-03-02-00"});
    return others.empty() ? "NONFUNCTION001" : "NONFUNCTION001," + others;
  }

  void EmployeeFuncRules() {
    // When the list is off, only the one code is hidden and the other two employee codes keep
    // their state.
    if (facts_->EmployeeListOff(djxh_, unit_->GetZgswjg())) {
      Hide(kDownloadEmployees);
      return;
    }
    Show(AvailableOf({kDownloadEmployees, "M7300-01-06-12-00"}));
    Hide("M7300-01-06-13-00");
  }

  void UnitNatureRules() {
    if (!Switch("ENABLE_QUERY_DWXZ")) return;
    const std::string a = Available("M7300-01-04-01-00") ? "M7300-01-04-01-00" : "";
    // b is the first available of the two codes, or empty when neither is, and then Show(b) and
    // Hide(b) do nothing.
    const std::string b = Available("M7300-01-04-01-01")   ? "M7300-01-04-01-01"
                          : Available("M7300-01-04-01-02") ? "M7300-01-04-01-02"
                                                           : "";
    std::string natures;
    facts_->GetUnitNatures(natures);
    auto has = [&natures](const char* nature) { return natures.find(nature) != std::string::npos; };
    const bool allowanceAvailable = Available("M7300-01-04-01-03");
    // Nature "01" alone shows a and hides b and M7300-01-04-01-03. "02" alone hides a and shows b,
    // and "03" alone shows a and hides b; both show M7300-01-04-01-03 if it was available. Without
    // any of the three, every available code is shown.
    if (has("01") || has("02") || has("03")) {
      (has("01") || has("03")) ? Show(a) : Hide(a);
      has("02") ? Show(b) : Hide(b);
      if (!allowanceAvailable || (!has("02") && !has("03"))) Hide("M7300-01-04-01-03");
      else Show("M7300-01-04-01-03");
      return;
    }
    Show(a);
    Show(b);
    if (allowanceAvailable) Show("M7300-01-04-01-03");
  }

  void QueryOnlyRule() {
    // Applies in area "32" too. It has to follow EmployeeFuncRules, which may have just shown two
    // of the codes hidden here.
    if (Switch("ENABLE_QUERY_DWXZ") && facts_->GetUnitKind(djxh_) == 2) Hide(kQueryOnlyHidden);
  }

  void Area32Rules() {
    const bool flag = facts_->Area32Flag();
    // The switch chooses between the "03" and the "32" codes. With it off, M7300-01-03-01-02 is a
    // candidate either way, and the flag decides which of -01-01 and -01-05 joins it and which is
    // hidden.
    if (!Switch("COMPATIBLE_SBFGL_042")) {
      if (flag) {
        Show(AvailableOf({"M7300-01-03-01-01", "M7300-01-03-01-02"}));
        Hide("M7300-01-03-01-05");
      } else {
        Show(AvailableOf({"M7300-01-03-01-02", "M7300-01-03-01-05"}));
        Hide("M7300-01-03-01-01");
      }
    } else if (flag) {
      Show(AvailableOf({"M7300-01-32-01-01", "M7300-01-32-02-01", "M7300-01-32-03-01"}));
    } else {
      Show(AvailableOf({"M7300-01-32-02-01", "M7300-01-32-03-01"}));
      Hide("M7300-01-32-01-01");
    }
  }

  void WageTypeRule() {
    std::string wanted;
    config_->GetXtcs("YDJFGZSB_XZLX", "", wanted);
    if (wanted.empty()) return;
    const host::CodeList types = company_->GetInsuranceTypes();
    size_t start = 0;
    // One match is enough to leave the code alone. For "A,B" the pieces start at 0 and 2, and
    // start then becomes 4, past the size of 3, which ends the loop.
    while (start <= wanted.size()) {
      size_t comma = wanted.find(',', start);
      if (comma == std::string::npos) comma = wanted.size();
      if (HasInsuranceType(types, wanted.substr(start, comma - start))) return;
      start = comma + 1;
    }
    // Runs after the kind and area rules because both can show this code.
    Hide("M7300-01-03-01-01");
  }

  rtl::ComPtr<common::ISyspzxxIntf> config_;
  rtl::ComPtr<host::ICompanyService> company_;
  rtl::ComPtr<host::ICompanyUnitFacts> facts_;
  rtl::ComPtr<common::IKjywrInfo> unit_;
  std::string area_;
  std::string djxh_;
};

nlohmann::json OwnTaxOffice(const nlohmann::json& offices, const std::string& own) {
  nlohmann::json filtered = nlohmann::json::array();
  if (!offices.is_array()) return filtered;
  for (const auto& office : offices) {
    if (office.is_string() && rtl::SameText(office.get<std::string>(), own)) {
      // The unit's own spelling is stored, not the list's, and the result holds at most one code.
      filtered.push_back(own);
      break;
    }
  }
  return filtered;
}

}  // namespace

void ApplyFunctionRights(bool withTaxOfficeFilter) { Rules().Run(withTaxOfficeFilter); }

nlohmann::json BuildTaxOfficeFilter() {
  auto company = GetICompanyUnitFacts();
  auto unit = common::GetIKjywrInfo();
  const std::string kinds = unit->GetJfrlx();
  const std::string own = unit->GetZgswjg();
  nlohmann::json filter = nlohmann::json::array();
  for (const char* kind : {"3", "4", "C"}) {
    // Kinds "3C" give an entry for "3" and then one for "C". A kind whose list lacks the unit's
    // office still gets an entry, built from an empty array.
    if (kinds.find(kind) == std::string::npos) continue;
    nlohmann::json offices = nlohmann::json::array();
    if (kind[0] == '3') company->GetTaxOfficesKind3("Y", offices);
    else if (kind[0] == '4') company->GetTaxOfficesKind4("Y", offices);
    else company->GetTaxOfficesKindC(offices);
    nlohmann::json mapped;
    // MapTaxOffices of the registration choice: the codes as a JSON array of texts.
    common::GetIDictionaryService()->ToRegistrationList(OwnTaxOffice(offices, own), mapped);
    filter.push_back({{"jfrlx", kind}, {"swjgDmLb", mapped}});
  }
  return filter;
}

}  // namespace velquor
