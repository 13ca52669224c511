/*
 * Fills combo boxes from JSON arrays and reads the choice back. Both fillers put the prompt at
 * index 0, and both readers rely on that by taking index 0, or no selection, as "".
 */
#include "velquor/core/filter_choices.h"

#include "controls/nuv_combo_box.h"
#include "rtl/json_member_text.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/payment_names.h"

namespace velquor {

void FillChoices(vcl::TCustomComboBox& box, const nlohmann::json& texts) {
  box.Items().Clear();
  box.Items().Add(kChooseText);
  // Anything but an array, such as null, leaves the prompt as the sole choice.
  if (texts.is_array()) {
    for (const auto& text : texts) box.Items().Add(rtl::JsonValueText(text));
  }
  box.SetItemIndex(0);
  AdjustComboDropWidth(box);
}

void FillAgencyCodes(controls::TNuvComboBox& box, const nlohmann::json& codes) {
  box.Items().Clear();
  box.Items().Add(kChooseText);
  // Grows in step with the box's items, so one index finds both the name and its code; the prompt
  // fills slot 0 to keep them aligned.
  rtl::StringList related;
  related.Add(kChooseText);
  if (codes.is_array()) {
    for (const auto& code : codes) {
      box.Items().Add(AgencyName(rtl::JsonValueText(code)));
      related.Add(rtl::JsonValueText(code));
    }
  }
  box.SetRelateItems(related);
  box.SetItemIndex(0);
  AdjustComboDropWidth(box);
}

std::string ChosenText(vcl::TCustomComboBox& box) { return box.ItemIndex() > 0 ? box.Text() : ""; }

std::string ChosenAgency(controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // The upper bound covers a box whose code list is shorter than its items.
  return index > 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

}  // namespace velquor
