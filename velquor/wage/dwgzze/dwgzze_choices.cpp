/*
 * Turns unit entries into two code-and-name lists without duplicates and loads them into the two
 * combos. Codes and names are pushed in pairs, so an index means the same choice in both vectors,
 * and entries keep the order in which they first appear. Units that are no array leave both lists
 * empty.
 */
#include "velquor/wage/dwgzze/dwgzze_choices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "rtl/json_member_text.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/payment_names.h"

namespace velquor {

bool DateEditHasValue(const controls::TjwQuillonDateEdit& edit) {
  const std::string text = edit.Text();
  return !text.empty() && text != edit.DisplayText();
}

void FillTotalWageUnitChoices(controls::TNuvComboBox& agencies, controls::TNuvComboBox& numbers,
                              const nlohmann::json& units) {
  CodeNames agencyList, numberList;
  if (units.is_array()) {
    for (const auto& entry : units) {
      if (!entry.is_object()) continue;
      const std::string code = rtl::JsonStringMember(entry, "sbjbjgdm"), number = rtl::JsonStringMember(entry, "dwbh");
      if (std::find(agencyList.codes.begin(), agencyList.codes.end(), code) == agencyList.codes.end()) {
        agencyList.codes.push_back(code);
        agencyList.names.push_back(AgencyName(code));
      }
      // The hash is the code and the plain number is the name shown. Whoever needs the number must
      // therefore read the item's text and not its code, as Tfrm_DwgzzeEdit::GetData does.
      const std::string key = common::TCommonUtils::JoinedMD5({number});
      if (std::find(numberList.codes.begin(), numberList.codes.end(), key) == numberList.codes.end()) {
        numberList.codes.push_back(key);
        numberList.names.push_back(number);
      }
    }
  }
  FillChoiceCombo(agencies, agencyList);
  FillChoiceCombo(numbers, numberList);
  AdjustComboDropWidth(agencies);
  AdjustComboDropWidth(numbers);
}

}  // namespace velquor
