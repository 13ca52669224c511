#pragma once
// What the view sweep (--all-views) does in a view beyond opening it, per menu code, from a text file, one
// entry a line; blank lines and lines starting with '#' are skipped:
//   CODE area AREA     the view differs by the company's area: it is opened in AREA too
//   CODE dialog BUTTON a dialog the view shows as it opens is answered with the button of that name (as
//                      a person takes its defaults); one without it is closed with its close button
//   CODE asks ANSWER   the question the view asks as it loads gets ANSWER (yes, no, cancel or a number),
//                      queued before it opens (other questions are answered no)
//   CODE params TEXT   the view is opened with this key=value parameter string (as --open-params takes
//                      it), the one its list view hands over: a detail view closes without it; once a code
//   CODE VERB ARGS     a script step (demo_script.h) run once the view has loaded, such as the click that
//                      runs a query view's search with its default conditions; in the order given
// A code's steps run in each of its areas.

#include <map>
#include <string>
#include <vector>

#include "demo_script.h"

namespace m7host {

struct ViewSweepEntry {
  std::vector<std::string> areas;          // beyond the company's own
  std::vector<std::string> dialogButtons;  // tried in turn on a dialog shown as the view opens
  std::vector<ScriptStep> steps;
  std::vector<ScriptStep> openingAnswers;  // answer steps queued before the view opens
  std::string params;  // empty: opened from the menu
};

using ViewSweepTable = std::map<std::string, ViewSweepEntry>;

// The table the sweep reads, under the application folder.
inline constexpr char kViewSweepTableFile[] = "resources/scenarios/all_views.txt";

// rtl::Exception "<source> line N: ..." for a line without a code, with a step the script cannot take or
// with a code's second parameter string.
ViewSweepTable ParseViewSweepTable(const std::string& text, const std::string& source);
// rtl::EFileError when the file cannot be read.
ViewSweepTable LoadViewSweepTable(const std::string& path);

}  // namespace m7host
