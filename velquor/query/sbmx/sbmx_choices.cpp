// The drop-down lists of the declaration-detail view, filled from the company service and the
// assessed-declaration manager. A failing lookup leaves its list as it was and hands the service's text
// back; no caller shows it.
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "host/company_service_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "rtl/json_member_text.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/row_names.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/levy_choices.h"
#include "velquor/query/sbmx/sbmx_view.h"

namespace velquor {

std::string TfrmSbmxcx::ChosenUnit() const { return ChosenUnitNumber(*cbbDwsbbm); }

std::string TfrmSbmxcx::FillUnitNumbers() { return FillUnitNumberList(*cbbDwsbbm); }

std::string TfrmSbmxcx::FillAgencies(const std::string& unit) { return FillUnitAgencyChoices(*cbbSbjbjg, unit); }

std::string TfrmSbmxcx::FillLevyItems(const std::string& agency, const std::string& unit) {
  return FillLevyItemList(*cbbZsxmdm, agency, unit);
}

std::string TfrmSbmxcx::FillLevySubItems(const std::string& levyItem, const std::string& agency,
                                         const std::string& unit) {
  return FillLevySubItemList(*cbbZspmdm, levyItem, agency, unit);
}

std::string TfrmSbmxcx::FillLevyDetails(const std::string& levyItem, const std::string& subItem,
                                        const std::string& agency, const std::string& unit) {
  return FillLevySubSubItemList(*cbbZszmdm, levyItem, subItem, agency, unit);
}

std::string TfrmSbmxcx::FillInsuranceTypes() { return FillInsuranceTypeEntryList(*cbbXzlxdm); }

// Offers the payment types the manager reports, each named through HdsbRowNames. If the call fails
// or gives anything but a non-empty array, the whole code table takes their place.
void TfrmSbmxcx::FillPaymentTypes() {
  nlohmann::json inUse = nlohmann::json::array();
  CodeNames entries;
  if (common::GetIHdsbMgr()->GetJhsxList(inUse) && inUse.is_array() && !inUse.empty()) {
    HdsbRowNames names;
    for (const nlohmann::json& code : inUse) {
      const std::string text = rtl::JsonValueText(code);
      // Codes and names are parallel lists: each code adds one entry to both, in the same order,
      // or a chosen name would stand for the wrong code.
      entries.codes.push_back(text);
      entries.names.push_back(names.PaymentTypeName(text));
    }
  } else {
    entries = TableCodeNames(common::GetDictJhsxGz);
  }
  FillChoiceCombo(*cbbJflx, entries);
}

// The agencies come first, because the levy items are asked for with the agency chosen in the list
// just refilled; the other way round they would be filtered by the previous unit's agency.
void TfrmSbmxcx::cbbDwsbbmChange(vcl::TObject*) {
  const std::string unit = ChosenUnit();
  FillAgencies(unit);
  FillLevyItems(ChoiceCode(*cbbSbjbjg), unit);
}

// The unit list stays as it is; the levy items are fetched again for the new agency together with
// the unit already chosen.
void TfrmSbmxcx::cbbSbjbjgChange(vcl::TObject*) { FillLevyItems(ChoiceCode(*cbbSbjbjg), ChosenUnit()); }

// Each level refills the one below it, filtered by the codes above: levy item to sub-item here,
// sub-item to detail in cbbZspmdmChange.
void TfrmSbmxcx::cbbZsxmdmChange(vcl::TObject*) {
  FillLevySubItems(ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbSbjbjg), ChosenUnit());
}

void TfrmSbmxcx::cbbZspmdmChange(vcl::TObject*) {
  FillLevyDetails(ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbZspmdm), ChoiceCode(*cbbSbjbjg), ChosenUnit());
}

}  // namespace velquor
