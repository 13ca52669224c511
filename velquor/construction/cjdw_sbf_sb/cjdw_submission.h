#pragma once
// Sending a construction unit's declarations and following them: each is sent (kind 0); then, while one
// sent is pending, at most 90 passes 2000 ms apart ask for the outcome of every declaration still at
// status 0. A declaration leaves the pending count when its query fails or leaves it at another status;
// one that a submission left at another status is never asked, so it keeps the passes going to the end.
// The progress moves one step per declaration sent and per declaration of each pass.

#include <string>

#include <nlohmann/json.hpp>

#include "host/cjdw_sbf_sb_intf.h"
#include "host/progress_view_intf.h"

namespace velquor {

inline constexpr int kCjdwResultPasses = 90;
inline constexpr uint32_t kCjdwPassWait = 2000;

// Writes "invokeSuccess", "sbzt" and, on failure, "message" into each declaration.
void SubmitCjdwDeclarations(host::ICjdwSbfSbIntf& component, const std::string& djxh, nlohmann::json& declarations,
                            host::IProgressView* progress);

}  // namespace velquor
