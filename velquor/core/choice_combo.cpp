/*
 * Builds drop-downs with "请选择" at index 0 on top of FillCodeCombo and reads codes and names back
 * by position. That entry is related to its own text, so both readers must treat index 0 as no
 * choice.
 */
#include "velquor/core/choice_combo.h"

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "host/company_service_intf.h"

namespace velquor {

void FillChoiceCombo(controls::TNuvComboBox& box, const CodeNames& table) {
  CodeNames listed{{kChooseOne}, {kChooseOne}};
  listed.codes.insert(listed.codes.end(), table.codes.begin(), table.codes.end());
  listed.names.insert(listed.names.end(), table.names.begin(), table.names.end());
  FillCodeCombo(box, listed);
  // FillCodeCombo selects nothing when there are several entries, so this has to follow it.
  box.SetItemIndex(0);
}

std::string ChoiceCode(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  if (index <= 0 || index >= box.RelateItems().Count()) return "";
  return box.RelateItems()[index];
}

void FillUnitNumberChoices(controls::TNuvComboBox& box) {
  nlohmann::json units;
  common::GetICompanyService()->GetUnitNumbers(common::GetIKjywrInfo()->GetZgswjg(), units);
  CodeNames numbers;
  for (const auto& unit : units) {
    if (!unit.is_string()) continue;
    // The number serves as both code and name.
    numbers.codes.push_back(unit.get<std::string>());
    numbers.names.push_back(unit.get<std::string>());
  }
  FillChoiceCombo(box, numbers);
}

std::string ChoiceName(const controls::TNuvComboBox& box, const std::string& code) {
  const int index = box.RelateItems().IndexOf(code);
  // IndexOf gives -1 for an unlisted code and 0 for "请选择"; neither has a name to return.
  if (index <= 0 || index >= box.Items().Count()) return "";
  return box.Items()[index];
}

}  // namespace velquor
