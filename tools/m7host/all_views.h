#pragma once
// The view sweep (--all-views FOLDER): every function of the menu file opened in turn in this one program,
// as a person opens them from the menu. Each view gets time to load, takes the sweep table's steps (the
// search of a query view, all_views_table.h), is pictured as FOLDER/CODE.png (FOLDER/CODE-AREA.png when
// opened in another area) and closed as the host closes views. What it showed besides itself is
// collected (shown_boxes.h): any error or warning box fails the view. One line a view:
//   view CODE NAME: opened[, N rows][; note "TEXT"][; asked "TEXT"][; dialog "CAPTION"]
//   view CODE NAME (area AREA): failed: TEXT[; TEXT]

#include <functional>
#include <string>

#include "all_views_table.h"
#include "host/host_application.h"
#include "host_actions.h"

namespace m7host {

struct ViewSweepHooks {
  // Opens the view of the menu code as the host's menu does, or as another view opens it when given its
  // parameter string; false with the reason when it cannot.
  std::function<bool(const std::string& code, const std::string& params, std::string& why)> open;
  // Closes the open views; rtl::Exception when one stays open.
  std::function<void()> closeViews;
  std::function<void(const std::string& line)> say;
};

// True when every view opened and showed no error; also false when the table names a code the menu lacks.
bool SweepAllViews(host::HostApplication& application, HostActions& actions, const ViewSweepTable& table,
                   const std::string& folder, const ViewSweepHooks& hooks);

}  // namespace m7host
