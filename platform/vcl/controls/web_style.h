#pragma once
// The inline style of a page element: CSS declarations ("border: none; background-color: #FFFFFF") kept
// as text, in the order they were set. Nothing is rendered from them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class TWebStyle {
public:
  TWebStyle() = default;
  explicit TWebStyle(std::string_view cssText) { SetCssText(cssText); }

  // "name: value; name: value"; empty without declarations.
  std::string CssText() const;
  // Declarations without a colon are skipped, as browsers skip them.
  void SetCssText(std::string_view cssText);

  // Names ignore ASCII case; "" for a property not set.
  std::string GetProperty(std::string_view name) const;
  // An empty value removes the property.
  void SetProperty(std::string_view name, std::string_view value);

  // The two the system's pages are styled with.
  std::string Border() const { return GetProperty("border"); }
  void SetBorder(std::string_view value) { SetProperty("border", value); }
  std::string BackgroundColor() const { return GetProperty("background-color"); }
  void SetBackgroundColor(std::string_view value) { SetProperty("background-color", value); }

  bool operator==(const TWebStyle&) const = default;

private:
  std::vector<std::pair<std::string, std::string>> declarations_;
};

}  // namespace vcl
