/*
 * Lists the choices of a fee option, reads the selected one as cell text and selects one by its
 * text. Texts are joined the same way in both directions, which is what lets a picked line find
 * its key again.
 */
#include "velquor/wage/wage_fee_choices.h"

namespace velquor {

std::vector<WageFeeLine> WageFeeLines(host::IWageFeeOption& option) {
  std::vector<WageFeeLine> lines;
  std::string key, first, second;
  // There is no count to ask for: the index rises until GetChoice returns false.
  for (int32_t i = 0; option.GetChoice(i, key, first, second); ++i) lines.push_back({key, first + "|" + second});
  return lines;
}

std::string WageFeeCellText(host::IWageFeeOption& option) {
  WageFeeCellReader reader;
  return reader.Read(option);
}

const std::string& WageFeeCellReader::Read(host::IWageFeeOption& option) {
  text_.clear();
  hadChoices_ = option.HasChoices();
  if (!hadChoices_) return text_.assign("--");
  option.GetSelectedKey(selected_);
  for (int32_t i = 0; option.GetChoice(i, key_, first_, second_); ++i) {
    if (key_ == selected_) return text_.append(first_).append(1, '|').append(second_);
  }
  return text_;
}

bool SelectWageFeeLine(host::IWageFeeOption& option, const std::string& line) {
  for (const WageFeeLine& choice : WageFeeLines(option)) {
    // When two choices have the same text, the first one is selected.
    if (choice.text != line) continue;
    option.SetSelectedKey(choice.key);
    return true;
  }
  option.SetSelectedKey("");
  return false;
}

}  // namespace velquor
