#pragma once
// Drop-down boxes of the refund dialogs: display texts in Items, codes in RelateItems at the same index,
// "请选择" first when asked for, chosen as the empty code.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace controls {
class TNuvComboBox;
}

namespace velquor {

inline constexpr char kRefundChoose[] = "请选择";

struct ComboEntry {
  std::string text;
  std::string code;
};

// The entries with "请选择" first when there are any and withChoose is set; entry 0 chosen.
void FillCombo(controls::TNuvComboBox& box, const std::vector<ComboEntry>& entries, bool withChoose);
// The chosen entry's code; "" when none or "请选择" is chosen.
std::string Chosen(const controls::TNuvComboBox& box);
std::string ChosenEntryText(const controls::TNuvComboBox& box);
// Chooses the entry of the code; false (and the choice kept) when there is none.
bool ChooseCode(controls::TNuvComboBox& box, const std::string& code);
std::vector<ComboEntry> Entries(const nlohmann::json& list, const char* textKey, const char* codeKey);
// The ID types of the host's "zjlx" code table.
std::vector<ComboEntry> IdTypeEntries();

}  // namespace velquor
