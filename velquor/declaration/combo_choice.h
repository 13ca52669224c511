#pragma once
// What a drop-down list with "请选择" as entry 0 tells of its choice.

#include <string>

#include "controls/nuv_combo_box.h"
#include "rtl/strings.h"
#include "vcl/controls/combo_box.h"

namespace velquor {

// The code behind the chosen entry (RelateItems); "" for "请选择" or no choice.
inline std::string ChosenEntryCode(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  return index > 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

// The chosen entry's text, trimmed; "" for "请选择" or no choice.
inline std::string ChosenTrimmedText(vcl::TCustomComboBox& box) {
  return box.ItemIndex() > 0 ? rtl::Trim(box.Text()) : "";
}

}  // namespace velquor
