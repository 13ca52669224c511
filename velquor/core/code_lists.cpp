/*
 * Reads a dictionary table into parallel lists of codes and names and shows them in a combo box,
 * where one index serves both. The getter passed in decides which table is used. Selection then
 * goes by code, with -1 for none.
 */
#include "velquor/core/code_lists.h"

#include "controls/nuv_combo_box.h"
#include "rtl/string_list.h"
#include "velquor/core/view_layout.h"

namespace velquor {

namespace {

std::vector<std::string> StringListLines(const std::string& text) {
  rtl::StringList list;
  list.SetText(text);
  std::vector<std::string> lines;
  for (int index = 0; index < list.Count(); ++index) lines.push_back(list[index]);
  return lines;
}

}  // namespace

CodeNames TableCodeNames(DictGetter getter) {
  common::DictTable table;
  getter(table);
  CodeNames result;
  if (table == nullptr) return result;
  std::string text;
  table->GetCodesText(text);
  result.codes = StringListLines(text);
  table->GetNamesText(text);
  result.names = StringListLines(text);
  // Pads missing names with "" and drops surplus ones, so that each code has a name at its index.
  result.names.resize(result.codes.size());
  return result;
}

std::string CodeName(DictGetter getter, const std::string& code) {
  common::DictTable table;
  getter(table);
  std::string name;
  if (table != nullptr && !code.empty()) table->GetName(code, name);
  return name;
}

// A code listed with an empty name counts as absent.
bool CodeInTable(DictGetter getter, const std::string& code) { return !CodeName(getter, code).empty(); }

// The names must be at least as many as the codes, as they are read by the code's index.
void FillCodeCombo(controls::TNuvComboBox& box, const CodeNames& table) {
  rtl::StringList codes;
  box.Items().Clear();
  for (size_t index = 0; index < table.codes.size(); ++index) {
    box.Items().Add(table.names[index]);
    codes.Add(table.codes[index]);
  }
  box.SetRelateItems(codes);
  ResetCodeCombo(box);
  AdjustComboDropWidth(box);
}

void ResetCodeCombo(controls::TNuvComboBox& box) { box.SetItemIndex(box.Items().Count() == 1 ? 0 : -1); }

std::string ChosenCode(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  return index >= 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : std::string();
}

void SelectCode(controls::TNuvComboBox& box, const std::string& code) {
  // An empty code clears the selection without a search, even if an entry has "" as its code.
  box.SetItemIndex(code.empty() ? -1 : box.RelateItems().IndexOf(code));
}

}  // namespace velquor
