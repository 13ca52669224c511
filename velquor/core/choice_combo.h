#pragma once
// The query views' drop-downs: "请选择" first, then the names of a code table, the codes related.

#include <string>

#include "velquor/core/code_lists.h"

namespace velquor {

inline constexpr char kChooseOne[] = "请选择";

// Fills the box ("请选择" related to "请选择" too) and selects "请选择".
void FillChoiceCombo(controls::TNuvComboBox& box, const CodeNames& table);
// The code of the chosen entry; "" for "请选择" or none.
std::string ChoiceCode(const controls::TNuvComboBox& box);
// "请选择" and the company's unit numbers under its competent tax office.
void FillUnitNumberChoices(controls::TNuvComboBox& box);
// The entry shown for a code among the related items; "" for a code not listed.
std::string ChoiceName(const controls::TNuvComboBox& box, const std::string& code);

}  // namespace velquor
