/*
 * Fills drop-downs with codes from the company service and the names that belong to them. The levy
 * lists build on each other: the item chosen in one is the input for the next, and a missing
 * choice above withdraws the list below. Failed levy lookups return before the box is filled.
 */
#include "velquor/query/levy_choices.h"

#include <functional>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "host/company_service_intf.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/payer_djxh.h"
#include "velquor/core/row_names.h"
#include "velquor/query/company_choices.h"

namespace velquor {

namespace {

// Codes and names grow together, so names[i] always belongs to codes[i].
CodeNames Named(const host::CodeList& codes, const std::function<std::string(const std::string&)>& name) {
  CodeNames listed;
  for (const std::string& code : codes) {
    listed.codes.push_back(code);
    listed.names.push_back(name(code));
  }
  return listed;
}

// Enabling and whitening the box undoes what WithdrawChoices did while a choice above was missing.
void Offer(controls::TNuvComboBox& box, const CodeNames& entries) {
  FillChoiceCombo(box, entries);
  box.SetEnabled(true);
  box.SetColor(vcl::clWhite);
}

}  // namespace

std::string FillLevyItemList(controls::TNuvComboBox& box, const std::string& agency, const std::string& unit) {
  host::CodeList codes;
  if (!common::GetICompanyService()->GetZsxmList(PayerDjxh(), codes, agency, unit)) return CompanyErrorText();
  HdsbRowNames names;
  FillChoiceCombo(box, Named(codes, [&](const std::string& code) { return names.LevyNames(code, "", "")[0]; }));
  return "";
}

// LevyNames answers item, sub-item and sub-sub-item at positions 0, 1 and 2, so this list takes
// position 1.
std::string FillLevySubItemList(controls::TNuvComboBox& box, const std::string& levyItem, const std::string& agency,
                                   const std::string& unit) {
  if (levyItem.empty()) {
    WithdrawChoices(box);
    return "";
  }
  // Enabled before the lookup, so the box is usable even if the lookup fails; the sub-sub-item
  // list enables its box only after success.
  box.SetEnabled(true);
  host::CodeList codes;
  if (!common::GetICompanyService()->GetZspmList(PayerDjxh(), codes, agency, unit, levyItem)) return CompanyErrorText();
  HdsbRowNames names;
  Offer(box, Named(codes, [&](const std::string& code) { return names.LevyNames(levyItem, code, "")[1]; }));
  return "";
}

std::string FillLevySubSubItemList(controls::TNuvComboBox& box, const std::string& levyItem,
                                      const std::string& subItem, const std::string& agency, const std::string& unit) {
  if (levyItem.empty() || subItem.empty()) {
    WithdrawChoices(box);
    return "";
  }
  host::CodeList codes;
  if (!common::GetICompanyService()->GetZszmList(PayerDjxh(), levyItem, subItem, codes, agency, unit)) {
    return CompanyErrorText();
  }
  HdsbRowNames names;
  Offer(box, Named(codes, [&](const std::string& code) { return names.LevyNames(levyItem, subItem, code)[2]; }));
  return "";
}

std::string FillInsuranceTypeEntryList(controls::TNuvComboBox& box) {
  const host::CodeList entries = common::GetICompanyService()->GetXzlxList();
  HdsbRowNames names;
  FillChoiceCombo(box, Named(entries, [&](const std::string& entry) {
                    // The entry "A=B" has its sign at position 1 and splits into "A" and "B".
                    // Without a sign the whole entry is the first code and the second is empty.
                    const size_t equals = entry.find('=');
                    return names.InsuranceTypeName(entry.substr(0, equals),
                                                   equals == std::string::npos ? "" : entry.substr(equals + 1));
                  }));
  return "";
}

}  // namespace velquor
