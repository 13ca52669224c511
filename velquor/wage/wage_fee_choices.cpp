#include "velquor/wage/wage_fee_choices.h"

namespace velquor {

std::vector<WageFeeLine> WageFeeLines(host::IWageFeeOption& option) {
  std::vector<WageFeeLine> lines;
  std::string key, first, second;
  for (int32_t i = 0; option.GetChoice(i, key, first, second); ++i) lines.push_back({key, first + "|" + second});
  return lines;
}

std::string WageFeeCellText(host::IWageFeeOption& option) {
  if (!option.HasChoices()) return "--";
  std::string selected;
  option.GetSelectedKey(selected);
  for (const WageFeeLine& line : WageFeeLines(option)) {
    if (line.key == selected) return line.text;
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
