#pragma once
// The columns of a stored refund application taken from its row object.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace host {

inline constexpr int32_t kHighestReviewState = 3;  // hyzt 0..3
inline constexpr int32_t kHighestRefundState = 2;  // tfzt 0..2

// A state given as a JSON integer or as a text of digits ("00" to "03"); nothing when it is absent, of
// another type, or outside 0..highest (-1, "no state yet", reads as nothing too).
std::optional<int32_t> StateOf(const nlohmann::json& row, const char* key, int32_t highest);


// The kind of application (tflx): an integer, or a text of digits; 0 otherwise.
int32_t KindOf(const nlohmann::json& row);

// A workflow application: "isProce" is "Y" (without regard to case).
bool IsWorkflowApplication(const nlohmann::json& row);

}  // namespace host
