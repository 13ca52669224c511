#pragma once
// Receipts already being refunded leave the search result: their check status is asked once for all
// distinct zsuuid values, and every line of a receipt (same dzsphm) with a line in status "00" is removed.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace common {
class TWaitHint;
}

namespace velquor {

// 0 done, -1 failed (the refund service keeps the text), 1 the user stopped waiting (nothing removed).
// Waits under the caller's hint, shown again with waitText when the user goes on waiting.
int32_t CheckReceiptStatus(common::TWaitHint& hint, nlohmann::json& lines, const std::string& waitText);

}  // namespace velquor
