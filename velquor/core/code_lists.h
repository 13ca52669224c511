#pragma once
// Code tables as the registration dialogs show them: names in a combo box with the codes as its related
// items, and a code's name. A missing table reads as an empty one.

#include <string>
#include <vector>

#include "common/dictionary_tables.h"

namespace controls {
class TNuvComboBox;
}

namespace velquor {

using DictGetter = void (*)(common::DictTable&);

struct CodeNames {
  std::vector<std::string> codes;
  std::vector<std::string> names;  // in the order of the codes
};

CodeNames TableCodeNames(DictGetter getter);
// "" for a code not in the table.
std::string CodeName(DictGetter getter, const std::string& code);
// Whether the code has a name in the table.
bool CodeInTable(DictGetter getter, const std::string& code);

// Names as items, codes as related items; then reset.
void FillCodeCombo(controls::TNuvComboBox& box, const CodeNames& table);
// Its only entry selected when it has exactly one, else none.
void ResetCodeCombo(controls::TNuvComboBox& box);
// "" when nothing is selected.
std::string ChosenCode(const controls::TNuvComboBox& box);
// Selects the entry of the code; none when the code is not listed.
void SelectCode(controls::TNuvComboBox& box, const std::string& code);

}  // namespace velquor
