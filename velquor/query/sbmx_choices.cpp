// The drop-down lists of the declaration-detail view, filled from the company service and the
// assessed-declaration manager. A failing lookup leaves its list as it was and hands the service's text
// back; no caller shows it.
#include <functional>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "host/company_service_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "velquor/declaration/row_names.h"
#include "velquor/employee/choice_combo.h"
#include "velquor/employee/code_lists.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/sbmx_view.h"

namespace velquor {

namespace {

using NameOf = std::function<std::string(const std::string& code)>;

// Turns code lists from the company service and the declaration manager into drop-down entries,
// pairing each code with a display name. The choices depend on each other: unit and agency narrow
// the levy items, a levy item its sub-items, and a sub-item its details. The change handlers at
// the end read the current codes from the boxes and refill the next list down. Sub-items and
// details are withdrawn while the choice above them is empty. Names are looked up only after a
// query has succeeded.
CodeNames Named(const host::CodeList& codes, const NameOf& name) {
  CodeNames listed;
  for (const std::string& code : codes) {
    listed.codes.push_back(code);
    listed.names.push_back(name(code));
  }
  return listed;
}

void Offer(controls::TNuvComboBox& box, const CodeNames& entries) {
  FillChoiceCombo(box, entries);
  box.SetEnabled(true);
  box.SetColor(vcl::clWhite);
}

// Read from the unit's information at each call, not kept, so a query uses the number that holds
// at that moment.
std::string Djxh() { return common::GetIKjywrInfo()->GetDjxh(); }

}  // namespace

std::string TfrmSbmxcx::ChosenUnit() const { return ChosenUnitNumber(*cbbDwsbbm); }

std::string TfrmSbmxcx::FillUnitNumbers() { return FillUnitNumberList(*cbbDwsbbm); }

std::string TfrmSbmxcx::FillAgencies(const std::string& unit) { return FillUnitAgencyChoices(*cbbSbjbjg, unit); }

std::string TfrmSbmxcx::FillLevyItems(const std::string& agency, const std::string& unit) {
  host::CodeList codes;
  if (!common::GetICompanyService()->GetZsxmList(Djxh(), codes, agency, unit)) return CompanyErrorText();
  HdsbRowNames names;
  // LevyNames answers the names by level: [0] the levy item, [1] the sub-item, [2] the detail. The
  // levels below the wanted one are passed as empty text.
  FillChoiceCombo(*cbbZsxmdm, Named(codes, [&](const std::string& code) { return names.LevyNames(code, "", "")[0]; }));
  return "";
}

std::string TfrmSbmxcx::FillLevySubItems(const std::string& levyItem, const std::string& agency,
                                         const std::string& unit) {
  // Without a levy item there is nothing to narrow by, so the service is not asked and this counts
  // as success.
  if (levyItem.empty()) {
    WithdrawChoices(*cbbZspmdm);
    return "";
  }
  // Enabled ahead of the query, so the box stays enabled with its earlier entries when the query
  // fails.
  cbbZspmdm->SetEnabled(true);
  host::CodeList codes;
  if (!common::GetICompanyService()->GetZspmList(Djxh(), codes, agency, unit, levyItem)) return CompanyErrorText();
  HdsbRowNames names;
  Offer(*cbbZspmdm,
        Named(codes, [&](const std::string& code) { return names.LevyNames(levyItem, code, "")[1]; }));
  return "";
}

std::string TfrmSbmxcx::FillLevyDetails(const std::string& levyItem, const std::string& subItem,
                                        const std::string& agency, const std::string& unit) {
  // A detail is found by both codes, so either one being empty withdraws the list.
  if (levyItem.empty() || subItem.empty()) {
    WithdrawChoices(*cbbZszmdm);
    return "";
  }
  host::CodeList codes;
  // The argument order differs from GetZspmList: here the levy item and sub-item come before the
  // code list that is filled, there the levy item comes last.
  if (!common::GetICompanyService()->GetZszmList(Djxh(), levyItem, subItem, codes, agency, unit)) {
    return CompanyErrorText();
  }
  HdsbRowNames names;
  Offer(*cbbZszmdm,
        Named(codes, [&](const std::string& code) { return names.LevyNames(levyItem, subItem, code)[2]; }));
  return "";
}

// Each entry is "xzlxdm=sylxdm" (an entry without "=" has no sylxdm); the entries are the codes.
std::string TfrmSbmxcx::FillInsuranceTypes() {
  const host::CodeList entries = common::GetICompanyService()->GetXzlxList();
  HdsbRowNames names;
  FillChoiceCombo(*cbbXzlxdm, Named(entries, [&](const std::string& entry) {
                    // For "110=21" the name is looked up with "110" and "21". Without an equals
                    // sign find gives npos, and substr(0, npos) then takes the whole entry.
                    const size_t equals = entry.find('=');
                    return names.InsuranceTypeName(entry.substr(0, equals),
                                                   equals == std::string::npos ? "" : entry.substr(equals + 1));
                  }));
  return "";
}

void TfrmSbmxcx::FillPaymentTypes() {
  nlohmann::json inUse = nlohmann::json::array();
  CodeNames entries;
  // The payment types in use are preferred; a failed call, an answer that is no array and an empty
  // array all lead to the full dictionary table instead.
  if (common::GetIHdsbMgr()->GetJhsxList(inUse) && inUse.is_array() && !inUse.empty()) {
    HdsbRowNames names;
    for (const nlohmann::json& code : inUse) {
      // dump would put quotes around a string code, so strings are taken as they are; a numeric
      // code such as 10 becomes "10".
      const std::string text = code.is_string() ? code.get<std::string>() : code.dump();
      entries.codes.push_back(text);
      entries.names.push_back(names.PaymentTypeName(text));
    }
  } else {
    entries = TableCodeNames(common::GetDictJhsxGz);
  }
  FillChoiceCombo(*cbbJflx, entries);
}

void TfrmSbmxcx::cbbDwsbbmChange(vcl::TObject*) {
  // The order counts: the agencies are refilled for the new unit first, and the agency code is
  // read from the box afterwards, so the levy items match what that box now holds.
  const std::string unit = ChosenUnit();
  FillAgencies(unit);
  FillLevyItems(ChoiceCode(*cbbSbjbjg), unit);
}

void TfrmSbmxcx::cbbSbjbjgChange(vcl::TObject*) { FillLevyItems(ChoiceCode(*cbbSbjbjg), ChosenUnit()); }

// Refills the sub-items only; the details follow from cbbZspmdmChange.
void TfrmSbmxcx::cbbZsxmdmChange(vcl::TObject*) {
  FillLevySubItems(ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbSbjbjg), ChosenUnit());
}

void TfrmSbmxcx::cbbZspmdmChange(vcl::TObject*) {
  FillLevyDetails(ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbZspmdm), ChoiceCode(*cbbSbjbjg), ChosenUnit());
}

}  // namespace velquor
