/*
 * Fills a combo box from a code table behind a leading kChooseOne entry and reads the chosen code
 * back.
 */
#include "velquor/employee/choice_combo.h"

#include "controls/nuv_combo_box.h"

namespace velquor {

void FillChoiceCombo(controls::TNuvComboBox& box, const CodeNames& table) {
  CodeNames listed{{kChooseOne}, {kChooseOne}};
  listed.codes.insert(listed.codes.end(), table.codes.begin(), table.codes.end());
  listed.names.insert(listed.names.end(), table.names.begin(), table.names.end());
  FillCodeCombo(box, listed);
  box.SetItemIndex(0);
}

std::string ChoiceCode(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // Index 0 is kChooseOne and -1 no selection; both give "", so the table's first code is at index
  // 1.
  if (index <= 0 || index >= box.RelateItems().Count()) return "";
  return box.RelateItems()[index];
}

}  // namespace velquor
