#pragma once
// After a submission in the plainer declaration variants (HB, 0203): with items left the user may go on
// (nothing fetched then); otherwise, or when the user stops, the results are fetched after the count-down
// when the area asks for it (the first failure ending the fetch) or the user is told to fetch them later,
// and the view closes for the declaration records.

#include <functional>

#include <nlohmann/json.hpp>

#include "host/hdsb_mgr_intf.h"

namespace vcl {
class TWinControl;
}

namespace velquor {

// fetchOne fetches one declaration's result; fetching runs inside the wait shown by its caller's choice.
struct VariantResultFetch {
  std::function<void()> showWait;
  std::function<void()> hideWait;
  std::function<bool(nlohmann::json& declaration)> fetchOne;
};

void AfterVariantSubmission(nlohmann::json& results, vcl::TWinControl& view, const VariantResultFetch& fetch);

}  // namespace velquor
