#pragma once
// The submission the new-hire wage views share once the ticked rows passed their checks: the
// confirmation, the service's submit (the button disabled meanwhile), and the outcome: nothing accepted,
// the unit-total-wage offer, a partial acceptance (the view stays), or all accepted (the declaration
// records open, with "autoresponse" where the area asks for it).

#include <cstdint>
#include <functional>
#include <string>

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

struct WageSubmission {
  const char* routine;  // the log name of the view's submit handler, entered by the view before its checks
  int32_t count;        // the rows to submit
  std::function<void(int32_t& total, int32_t& accepted)> submit;
  std::function<std::string()> lastError;
  std::function<void()> reload;  // the page query
};

// What the annual and adjustment views change in a submission.
struct WageSubmissionEnding {
  // A second button kept disabled while the submission runs (the annual views' "全量提交申报").
  controls::TNuvSpeedButton* otherButton = nullptr;
  // The adjustment views stay open after any outcome: they open no records and, before offering the
  // unit total wage, ask whether they may let their staged rows go (false keeps them and shows the
  // outcome instead).
  std::function<bool()> mayLeave;
};

// True when the view must close itself: another function was opened (never with mayLeave set).
bool RunWageSubmission(controls::TNuvSpeedButton& button, const WageSubmission& submission,
                       const WageSubmissionEnding& ending = {});

}  // namespace velquor
