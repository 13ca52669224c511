/*
 * Fills a combo box from the document type table and reads back the code behind the chosen entry.
 * Captions and related items are built index for index, and the reading relies on that pairing.
 */
#include "velquor/declaration/document_type_choices.h"

#include "common/dictionary_tables.h"
#include "controls/nuv_combo_box.h"
#include "rtl/text_split.h"

namespace velquor {

void FillDocumentTypeChoices(controls::TNuvComboBox& box) {
  constexpr char kChoose[] = "请选择";
  common::DictTable table;
  common::GetDictZjlx(table);
  rtl::StringList codes;
  box.Items().Clear();
  box.Items().Add(kChoose);
  codes.Add(kChoose);
  if (table) {
    std::string codeText, nameText;
    table->GetCodesText(codeText);
    table->GetNamesText(nameText);
    const auto codeLines = rtl::SplitLines(codeText);
    const auto nameLines = rtl::SplitLines(nameText);
    for (size_t index = 0; index < codeLines.size() && index < nameLines.size(); ++index) {
      // A type without a code is left out of both lists, which keeps them paired.
      if (codeLines[index].empty()) continue;
      codes.Add(codeLines[index]);
      box.Items().Add(nameLines[index]);
    }
  }
  box.SetRelateItems(codes);
  box.SetItemIndex(0);
}

std::string ChosenRelatedItem(controls::TNuvComboBox& box) {
  // Index 0, the prompt, and -1, no choice, both give an empty text.
  const int index = box.ItemIndex();
  return index > 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

}  // namespace velquor
