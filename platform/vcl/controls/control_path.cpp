/*
 * Resolves a dotted path by repeated search. Each step gathers everything below the component
 * found so far, filters it by name and optional caption, and must leave exactly one match, which
 * becomes the start of the next step. Anything else throws, so a returned reference is the sole
 * match of its step. Parsed steps are views into the caller's path and are used only during the
 * call.
 */
#include "vcl/controls/control_path.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "rtl/ascii_name.h"
#include "vcl/testing/driver_error.h"
#include "vcl/controls/control.h"
#include "vcl/controls/win_control.h"
#include "vcl/kernel/component_label.h"

namespace vcl::driver {

namespace {

// Every component below start: owned ones and held controls, each once.
void CollectBelow(TComponent& start, std::vector<TComponent*>& found, std::unordered_set<TComponent*>& seen) {
  auto visit = [&](TComponent* c) {
    // A button owned by the form and held by a panel is reachable both ways. Without this test it
    // would be listed twice and FindBelow would call its name ambiguous. Callers put the start
    // into seen, which keeps it from being found below itself.
    if (!seen.insert(c).second) return;
    found.push_back(c);
    CollectBelow(*c, found, seen);
  };
  for (int i = 0; i < start.ComponentCount(); ++i) visit(start.Components(i));
  if (auto* container = dynamic_cast<TWinControl*>(&start)) {
    for (int i = 0; i < container->ControlCount(); ++i) visit(container->Controls(i));
  }
}

// A step: a name, or a name's beginning ending in "*", with "[CAPTION]" after it when the component
// must carry that caption itself or on a control below it (rows made at run time have unique names).
struct PathStep {
  std::string_view name;
  bool prefix = false;
  std::optional<std::string_view> caption;
};

PathStep ParseStep(std::string_view text) {
  PathStep step;
  // "Row*[Total]" gives the caption "Total", the prefix flag and the name "Row". Without a closing
  // bracket at the very end, the "[" stays part of the name.
  if (const size_t open = text.find('['); open != std::string_view::npos && text.back() == ']') {
    step.caption = text.substr(open + 1, text.size() - open - 2);
    text = text.substr(0, open);
  }
  step.prefix = !text.empty() && text.back() == '*';
  step.name = step.prefix ? text.substr(0, text.size() - 1) : text;
  return step;
}

bool CarriesCaption(TComponent& component, std::string_view caption) {
  // The component goes in first, so its own caption is tested along with those below it.
  // Components that are not controls have no caption here and are passed over.
  std::vector<TComponent*> below{&component};
  std::unordered_set<TComponent*> seen{&component};
  CollectBelow(component, below, seen);
  return std::any_of(below.begin(), below.end(), [caption](TComponent* c) {
    auto* control = dynamic_cast<TControl*>(c);
    return control != nullptr && control->Caption() == caption;
  });
}

bool MatchesStep(TComponent& component, const PathStep& step) {
  const std::string& name = component.Name();
  // The length test keeps a name shorter than the prefix from being compared at all.
  const bool named = step.prefix ? name.size() >= step.name.size() &&
                                       rtl::SameAsciiName(std::string_view(name).substr(0, step.name.size()), step.name)
                                 : rtl::SameAsciiName(name, step.name);
  // The caption is checked last because it walks the component's whole subtree.
  return named && (!step.caption || CarriesCaption(component, *step.caption));
}

TComponent& FindBelow(TComponent& start, std::string_view text) {
  const PathStep step = ParseStep(text);
  std::vector<TComponent*> below;
  std::unordered_set<TComponent*> seen{&start};
  // Depth gives no preference: a direct child and a deeply nested component with the same name are
  // two matches.
  CollectBelow(start, below, seen);
  std::vector<TComponent*> named;
  std::copy_if(below.begin(), below.end(), std::back_inserter(named),
               [&step](TComponent* c) { return MatchesStep(*c, step); });
  if (named.empty()) throw EDriverError("No component named " + std::string(text) + " in " + NameOrClassName(start));
  if (named.size() > 1) {
    throw EDriverError(std::to_string(named.size()) + " components are named " + std::string(text) + " in " +
                       NameOrClassName(start) + "; name the one meant by a path");
  }
  return *named.front();
}

// The end of the step starting at start: the next dot outside a caption, or npos.
size_t StepEnd(std::string_view path, size_t start) {
  // Dots within a caption do not split: "Row*[No. 5].Edit1" breaks only after the "]".
  bool inCaption = false;
  for (size_t i = start; i < path.size(); ++i) {
    if (path[i] == '[') inCaption = true;
    else if (path[i] == ']') inCaption = false;
    else if (path[i] == '.' && !inCaption) return i;
  }
  return std::string_view::npos;
}

}  // namespace

TComponent& FindByPath(TComponent& root, std::string_view path) {
  TComponent* current = &root;
  for (size_t start = 0;;) {
    size_t dot = StepEnd(path, start);
    // For "Panel1.Button1" the dot is at 6, so the first step is "Panel1" and the next starts at
    // 7. For the last step npos as the length takes the rest. A trailing dot leaves an empty step,
    // which throws.
    std::string_view name = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (name.empty()) throw EDriverError("The path '" + std::string(path) + "' has an empty step");
    current = &FindBelow(*current, name);
    if (dot == std::string_view::npos) return *current;
    start = dot + 1;
  }
}

}  // namespace vcl::driver
