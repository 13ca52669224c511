/*
 * Fills combo boxes from pairs of text and code and reads the choice back as a code. Texts go into
 * Items and codes into RelateItems at equal positions, so FillCombo must have set both before a
 * choice is looked up.
 */
#include "velquor/core/refund_combo.h"

#include "common/dictionary_tables.h"
#include "controls/nuv_combo_box.h"
#include "rtl/json_parse.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

void FillCombo(controls::TNuvComboBox& box, const std::vector<ComboEntry>& entries, bool withChoose) {
  rtl::StringList codes;
  box.Items().Clear();
  if (withChoose && !entries.empty()) {
    box.Items().Add(kRefundChoose);
    // The choose entry goes into both lists to keep their positions equal: with it, the first real
    // entry has index 1 in each.
    codes.Add(kRefundChoose);
  }
  for (const ComboEntry& entry : entries) {
    box.Items().Add(entry.text);
    codes.Add(entry.code);
  }
  box.SetRelateItems(codes);
  box.SetItemIndex(box.Items().Count() > 0 ? 0 : -1);
  AdjustComboDropWidth(box);
}

std::string Chosen(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  if (index < 0 || index >= box.RelateItems().Count()) return "";
  const std::string code = box.RelateItems()[index];
  return code == kRefundChoose ? "" : code;
}

std::string ChosenEntryText(const controls::TNuvComboBox& box) {
  // An empty code also covers index -1, so Items is not indexed when nothing is selected.
  return Chosen(box).empty() ? "" : box.Items()[box.ItemIndex()];
}

bool ChooseCode(controls::TNuvComboBox& box, const std::string& code) {
  const int index = box.RelateItems().IndexOf(code);
  // An empty or unknown code leaves the current selection as it is.
  if (code.empty() || index < 0) return false;
  box.SetItemIndex(index);
  return true;
}

std::vector<ComboEntry> Entries(const nlohmann::json& list, const char* textKey, const char* codeKey) {
  std::vector<ComboEntry> entries;
  if (!list.is_array()) return entries;
  for (const auto& item : list) entries.push_back({RefundPathText(item, textKey), RefundPathText(item, codeKey)});
  return entries;
}

std::vector<ComboEntry> IdTypeEntries() {
  common::DictTable table;
  common::GetDictZjlx(table);
  std::string json;
  if (table) table->GetJson(json);
  // A missing table or an empty text is read as an empty array and gives no entries.
  return Entries(rtl::ParseJsonOrDiscarded(json.empty() ? "[]" : json), "mc", "dm");
}

}  // namespace velquor
