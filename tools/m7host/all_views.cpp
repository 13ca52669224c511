#include "all_views.h"

#include <exception>
#include <functional>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "host/main_frame.h"
#include "main_grid.h"
#include "menu_functions.h"
#include "rtl/private_file.h"
#include "shown_boxes.h"
#include "transport_area.h"
#include "vcl/controls/find_control.h"
#include "win/window.h"

namespace m7host {

namespace {

// Time a view gets to load, and again after its steps: the query views search a second after they show.
// No more: what the sweep waits beyond the real time it takes is waited for real (virtual_time.h).
constexpr int32_t kLoadMs = 1100;
// The frame as on a common laptop screen (width, height): the query views lay their conditions out for
// that width.
constexpr std::pair<int32_t, int32_t> kScreen{1366, 768};

// One view in one area: what the person saw of it.
struct ViewVisit {
  std::vector<std::string> failures;
  std::vector<std::string> notes;
  std::optional<int> rows;
};

// The view shown as in another area for the visit: the company's area for the views, the gateway's
// area for their posts; both back as they were afterwards.
class AreaScope {
public:
  AreaScope(host::HostApplication& application, const std::string& area) : application_(application), area_(area) {
    if (area_.empty()) return;
    application_.Services().platform->SetAreaCode(area_);
    SwitchTransportArea(application_, area_);
  }
  ~AreaScope() {
    if (area_.empty()) return;
    application_.Services().platform->SetAreaCode("");
    SwitchTransportArea(application_);
  }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

private:
  host::HostApplication& application_;
  std::string area_;
};

// A window of the frame that holds a view showing, embedded by handle or placed there as a form.
bool ShowsAView(host::TViewHost& front) {
  for (win::HWND child = win::GetWindow(front.Handle(), win::GW_CHILD); child != 0;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    if (const vcl::TWinControl* view = vcl::FindControl(child); view != nullptr && view->Showing()) return true;
  }
  return front.Form() != nullptr && front.Form()->Showing();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void TakeShown(const std::vector<ShownBox>& shown, ViewVisit& visit) {
  for (const ShownBox& box : shown) {
    switch (box.kind) {
      case ShownBox::Kind::Error: visit.failures.push_back(box.text); break;
      case ShownBox::Kind::Note: visit.notes.push_back("note " + Quoted(box.text)); break;
      case ShownBox::Kind::Question: visit.notes.push_back("asked " + Quoted(box.text)); break;
      case ShownBox::Kind::Dialog: visit.notes.push_back("dialog " + Quoted(box.text)); break;
    }
  }
}

std::string PicturePath(const std::string& folder, const std::string& code, const std::string& area) {
  return (std::filesystem::path(folder) / (area.empty() ? code + ".png" : code + "-" + area + ".png")).string();
}

std::string VisitLine(const MenuFunction& function, const std::string& area, const ViewVisit& visit) {
  std::string line = "view " + function.code + " " + function.name + (area.empty() ? "" : " (area " + area + ")");
  if (!visit.failures.empty()) {
    line += ": failed: ";
    for (size_t i = 0; i < visit.failures.size(); ++i) line += (i == 0 ? "" : "; ") + visit.failures[i];
    return line;
  }
  line += ": opened";
  if (visit.rows) line += ", " + std::to_string(*visit.rows) + " rows";
  for (const std::string& note : visit.notes) line += "; " + note;
  return line;
}

class Sweep {
public:
  Sweep(host::HostApplication& application, HostActions& actions, const std::string& folder,
        const ViewSweepHooks& hooks)
      : application_(application), actions_(actions), folder_(folder), hooks_(hooks),
        boxes_(*application.Services().ui, actions) {}

  ViewVisit Visit(const std::string& code, const std::string& area, const ViewSweepEntry& entry) {
    boxes_.Restart(entry.dialogButtons);
    AreaScope scope(application_, area);
    ViewVisit visit;
    Attempt(visit, [&] {
      for (const ScriptStep& answer : entry.openingAnswers) RunScriptStep(answer, actions_);
      if (std::string why; !hooks_.open(code, entry.params, why)) {
        visit.failures.push_back(why);
      } else {
        Look(code, area, entry, visit);
      }
    });
    // Whatever happened, the next view starts from a frame without views.
    Attempt(visit, [&] { hooks_.closeViews(); });
    TakeShown(boxes_.Shown(), visit);
    return visit;
  }

private:
  static void Attempt(ViewVisit& visit, const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& failure) {
      visit.failures.push_back(failure.what());
    }
  }

  // The view loaded and searched, then pictured; a failing step still leaves its picture.
  void Look(const std::string& code, const std::string& area, const ViewSweepEntry& entry, ViewVisit& visit) {
    Attempt(visit, [&] {
      actions_.Wait(kLoadMs);
      for (const ScriptStep& step : entry.steps) RunScriptStep(step, actions_);
      if (!entry.steps.empty()) actions_.Wait(kLoadMs);
    });
    host::TViewHost* front = application_.MainFrame().FrontView();
    if (front == nullptr || !ShowsAView(*front)) visit.failures.push_back("the frame shows no view");
    if (front != nullptr) visit.rows = MainGridRows(front->Handle());
    actions_.Render(PicturePath(folder_, code, area));
  }

  host::HostApplication& application_;
  HostActions& actions_;
  std::string folder_;
  const ViewSweepHooks& hooks_;
  ShownBoxes boxes_;
};

// Codes of the table that no menu function has: a slip of the table, which fails the sweep.
bool TableMatchesMenu(const ViewSweepTable& table, const std::vector<MenuFunction>& functions,
                      const ViewSweepHooks& hooks) {
  std::set<std::string> codes;
  for (const MenuFunction& function : functions) codes.insert(function.code);
  bool matches = true;
  for (const auto& [code, entry] : table) {
    if (codes.contains(code)) continue;
    hooks.say("view " + code + ": failed: the sweep table names it, the menu file does not");
    matches = false;
  }
  return matches;
}

}  // namespace

bool SweepAllViews(host::HostApplication& application, HostActions& actions, const ViewSweepTable& table,
                   const std::string& folder, const ViewSweepHooks& hooks) {
  const std::vector<MenuFunction> functions = MenuFunctions(application);
  rtl::CreatePrivateFolders(folder);  // the views' pictures are company data
  Sweep sweep(application, actions, folder, hooks);
  actions.ResizeFrame(kScreen.first, kScreen.second);
  bool ok = !functions.empty();
  if (!ok) hooks.say("all views: the menu file gave no functions");
  for (const MenuFunction& function : functions) {
    const auto entry = table.find(function.code);
    const ViewSweepEntry planned = entry == table.end() ? ViewSweepEntry{} : entry->second;
    std::vector<std::string> areas = {""};
    areas.insert(areas.end(), planned.areas.begin(), planned.areas.end());
    for (const std::string& area : areas) {
      const ViewVisit visit = sweep.Visit(function.code, area, planned);
      hooks.say(VisitLine(function, area, visit));
      ok = visit.failures.empty() && ok;
    }
  }
  return TableMatchesMenu(table, functions, hooks) && ok;
}

}  // namespace m7host
