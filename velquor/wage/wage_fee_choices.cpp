#include "velquor/wage/wage_fee_choices.h"

namespace velquor {

std::vector<WageFeeLine> WageFeeLines(host::IWageFeeOption& option) {
  std::vector<WageFeeLine> lines;
  std::string key, first, second;
  for (int32_t i = 0; option.GetChoice(i, key, first, second); ++i) lines.push_back({key, first + "|" + second});
  return lines;
}

// A page writes this for every fee cell: only the selected choice's text is joined, in one allocation.
std::string WageFeeCellText(host::IWageFeeOption& option) {
  if (!option.HasChoices()) return "--";
  std::string selected, key, first, second;
  option.GetSelectedKey(selected);
  for (int32_t i = 0; option.GetChoice(i, key, first, second); ++i) {
    if (key != selected) continue;
    std::string text;
    text.reserve(first.size() + 1 + second.size());
    text.append(first).append(1, '|').append(second);
    return text;
  }
  return "";
}

bool SelectWageFeeLine(host::IWageFeeOption& option, const std::string& line) {
  for (const WageFeeLine& choice : WageFeeLines(option)) {
    if (choice.text != line) continue;
    option.SetSelectedKey(choice.key);
    return true;
  }
  option.SetSelectedKey("");
  return false;
}

}  // namespace velquor
