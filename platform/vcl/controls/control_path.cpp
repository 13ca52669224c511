#include "vcl/controls/control_path.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "rtl/ascii_name.h"
#include "vcl/testing/driver_error.h"
#include "vcl/controls/win_control.h"

namespace vcl::driver {

namespace {

// Every component below start: owned ones and held controls, each once.
void CollectBelow(TComponent& start, std::vector<TComponent*>& found, std::unordered_set<TComponent*>& seen) {
  auto visit = [&](TComponent* c) {
    if (!seen.insert(c).second) return;
    found.push_back(c);
    CollectBelow(*c, found, seen);
  };
  for (int i = 0; i < start.ComponentCount(); ++i) visit(start.Components(i));
  if (auto* container = dynamic_cast<TWinControl*>(&start)) {
    for (int i = 0; i < container->ControlCount(); ++i) visit(container->Controls(i));
  }
}

std::string Describe(const TComponent& component) {
  return component.Name().empty() ? component.ClassName() : component.Name();
}

TComponent& FindBelow(TComponent& start, std::string_view name) {
  std::vector<TComponent*> below;
  std::unordered_set<TComponent*> seen{&start};
  CollectBelow(start, below, seen);
  std::vector<TComponent*> named;
  std::copy_if(below.begin(), below.end(), std::back_inserter(named),
               [name](TComponent* c) { return rtl::SameAsciiName(c->Name(), name); });
  if (named.empty()) throw EDriverError("No component named " + std::string(name) + " in " + Describe(start));
  if (named.size() > 1) {
    throw EDriverError(std::to_string(named.size()) + " components are named " + std::string(name) + " in " +
                       Describe(start) + "; name the one meant by a path");
  }
  return *named.front();
}

}  // namespace

TComponent& FindByPath(TComponent& root, std::string_view path) {
  TComponent* current = &root;
  for (size_t start = 0;;) {
    size_t dot = path.find('.', start);
    std::string_view name = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (name.empty()) throw EDriverError("The path '" + std::string(path) + "' has an empty step");
    current = &FindBelow(*current, name);
    if (dot == std::string_view::npos) return *current;
    start = dot + 1;
  }
}

}  // namespace vcl::driver
