/*
 * Holds an inline style as a list of names and values in the order they were first set. SetCssText
 * parses a text into it through SetProperty, and CssText writes the list out again.
 */
#include "vcl/controls/web_style.h"

#include <algorithm>

#include "rtl/ascii_name.h"
#include "rtl/strings.h"

namespace vcl {

std::string TWebStyle::CssText() const {
  std::string text;
  for (const auto& [name, value] : declarations_) {
    if (!text.empty()) text += "; ";
    text += name + ": " + value;
  }
  return text;
}

void TWebStyle::SetCssText(std::string_view cssText) {
  declarations_.clear();
  size_t start = 0;
  // The step past each semicolon takes start beyond the size after the last part, which ends the
  // loop, for an empty text too. Parts without a colon are skipped, and only the first colon
  // splits, so a value may hold more.
  while (start <= cssText.size()) {
    size_t end = std::min(cssText.find(';', start), cssText.size());
    std::string_view declaration = cssText.substr(start, end - start);
    size_t colon = declaration.find(':');
    if (colon != std::string_view::npos) {
      SetProperty(rtl::Trim(declaration.substr(0, colon)), rtl::Trim(declaration.substr(colon + 1)));
    }
    start = end + 1;
  }
}

std::string TWebStyle::GetProperty(std::string_view name) const {
  for (const auto& [key, value] : declarations_) {
    if (rtl::SameAsciiName(key, name)) return value;
  }
  return {};
}

void TWebStyle::SetProperty(std::string_view name, std::string_view value) {
  std::string trimmedName = rtl::Trim(name);
  if (trimmedName.empty()) return;
  auto found = std::find_if(declarations_.begin(), declarations_.end(),
                            [&](const auto& d) { return rtl::SameAsciiName(d.first, trimmedName); });
  // An empty value removes the property; a new value for a known name keeps its place in the list.
  if (value.empty()) {
    if (found != declarations_.end()) declarations_.erase(found);
  } else if (found != declarations_.end()) {
    found->second = std::string(value);
  } else {
    declarations_.emplace_back(rtl::AsciiNameKey(trimmedName), std::string(value));
  }
}

}  // namespace vcl
