/*
 * Sends the declarations one after another, then polls for their outcomes, blocking the caller
 * until it is done. Results are written into the caller's declarations in place.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_submission.h"

#include "common/common_utils.h"
#include "velquor/construction/cjdw_component_error.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/view_layout.h"

namespace velquor {

namespace {

// A missing "sbzt" reads as -1 and so is not awaited. A failed query clears "invokeSuccess", which
// ends the polling of that declaration.
bool AwaitsFeedback(const nlohmann::json& declaration) {
  return MemberInt(declaration, "sbzt", -1) == 0 && MemberFlag(declaration, "invokeSuccess");
}

}  // namespace

void SubmitCjdwDeclarations(host::ICjdwSbfSbIntf& component, const std::string& djxh, nlohmann::json& declarations,
                            host::IProgressView* progress) {
  int pending = 0;
  for (auto& declaration : declarations) {
    if (component.SubmitDeclaration(djxh, declaration, 0)) ++pending;
    else declaration["message"] = CjdwComponentErrorOf(component);
    // Set after a refused submission too, so at first "sbzt" alone decides whether a declaration
    // is polled.
    declaration["invokeSuccess"] = true;
    AdvanceProgress(progress, 1);
  }
  for (int pass = 0; pending > 0 && pass < kCjdwResultPasses; ++pass) {
    common::TCommonUtils::Delay(kCjdwPassWait);
    for (auto& declaration : declarations) {
      if (AwaitsFeedback(declaration)) {
        const bool answered = component.FetchSubmitResult(declaration);
        declaration["invokeSuccess"] = answered;
        if (MemberInt(declaration, "sbzt", -1) != 0 || !answered) --pending;
      }
      AdvanceProgress(progress, 1);
    }
  }
}

}  // namespace velquor
