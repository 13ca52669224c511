#pragma once
// Rules of the refund application viewer: how an account number is masked, the cycle of the sort by
// review result, and the refunded total.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// Fewer than 9 characters unchanged; otherwise the first 4, one "*" for every character between, the last 4.
std::string MaskRefundAccount(const std::string& account);

// The sort modes of the review column: -1 (by review state), 1 (passed first), 2 (failed first).
int32_t NextReviewSortMode(int32_t mode);

// The details ordered by the mode's key (stable, so that equal keys keep their order): mode -1 the review
// state + 1, mode 1 its distance from 1, mode 2 its distance from 2. A detail without a state counts as -1.
nlohmann::json SortDetailsByReview(const nlohmann::json& details, int32_t mode);

// The sum of the details' bcsqtfe as an exact decimal text when the application was refunded (tfzt 1);
// "" otherwise.
std::string RefundedTotal(const nlohmann::json& application, const nlohmann::json& details);

}  // namespace velquor
