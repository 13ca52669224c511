#pragma once
// The drop-down buttons of the wage views' toolbars ("添加", "导出"): a pop control on the header panel
// whose entries are named; a pick hands the entry's name, in lower case, to the view.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace controls {
class TPopControl;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

struct WagePopMenu {
  const char* name;
  const char* caption;
  std::vector<std::pair<std::string, std::string>> entries;  // name, caption
};

controls::TPopControl* MakeWagePopMenu(vcl::TComponent* owner, vcl::TWinControl* parent, const WagePopMenu& menu,
                                       std::function<void(const std::string& entry)> picked);

}  // namespace velquor
