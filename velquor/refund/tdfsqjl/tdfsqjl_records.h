#pragma once
// The refund and offset application records the tax authority keeps: which filters reach the gateway
// (the date range) and which are applied to the fetched records, and the texts of a record's row.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The review status ("hyzt") of a record that passed the review.
inline constexpr int kReviewPassedState = 1;

// "1" 退费, "2" 抵缴, "9" 抵缴转退费, else "".
std::string RefundWayName(const std::string& tdsfsDm);

// True when the records of the new query's date range are already held by a successful fetch.
bool SameFetchedRange(const nlohmann::json& previous, const nlohmann::json& query);

// The records, in order, of the query's way and review status; a refund status keeps only records
// whose review status reads 1.
nlohmann::json FilterRecords(const nlohmann::json& records, const nlohmann::json& query);

// Columns 1 to 12 of the records grid.
std::array<std::string, 12> RecordCells(const nlohmann::json& record);

}  // namespace velquor
