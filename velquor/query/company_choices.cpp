/*
 * Fills combo boxes with the payer's unit numbers and with the agencies of one unit, both asked
 * from the company service. The fillers return "" on success and the service's error text on
 * failure, in which case they leave the box as it was. Without a unit the agency box is emptied
 * and disabled until a later fill succeeds.
 */
#include "velquor/query/company_choices.h"

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "host/company_service_intf.h"
#include "velquor/core/row_names.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"

namespace velquor {

namespace {

constexpr vcl::TColor kDisabledColor = 16118512;

}  // namespace

std::string CompanyErrorText() {
  std::string text;
  common::GetICompanyService()->GetErrorText(text);
  return text;
}

std::string FillUnitNumberList(controls::TNuvComboBox& box) {
  host::CodeList units;
  if (!common::GetICompanyService()->GetDwbhStrings(common::GetIKjywrInfo()->GetDjxh(),
                                                    common::GetIKjywrInfo()->GetZgswjg(), units, "Y")) {
    return CompanyErrorText();
  }
  // The codes double as names, so the text shown is the unit number that ChosenUnitNumber reads
  // back.
  FillChoiceCombo(box, CodeNames{units, units});
  return "";
}

void WithdrawChoices(controls::TNuvComboBox& box) {
  FillCodeCombo(box, CodeNames{});
  box.SetEnabled(false);
  box.SetColor(kDisabledColor);
}

std::string FillUnitAgencyChoices(controls::TNuvComboBox& box, const std::string& unit) {
  if (unit.empty()) {
    WithdrawChoices(box);
    return "";
  }
  host::CodeList codes;
  if (!common::GetICompanyService()->GetSbjbjgList(common::GetIKjywrInfo()->GetDjxh(),
                                                   common::GetIKjywrInfo()->GetZgswjg(), unit, codes)) {
    return CompanyErrorText();
  }
  HdsbRowNames names;
  CodeNames listed;
  for (const std::string& code : codes) {
    listed.codes.push_back(code);
    listed.names.push_back(names.AgencyName(code));
  }
  FillChoiceCombo(box, listed);
  box.SetEnabled(true);
  box.SetColor(vcl::clWhite);
  return "";
}

std::string ChosenUnitNumber(const controls::TNuvComboBox& box) {
  // Index 0 counts as no choice, as does -1, so the first real entry is at index 1.
  const int index = box.ItemIndex();
  return index > 0 && index < box.Items().Count() ? box.Items()[index] : std::string();
}

}  // namespace velquor
