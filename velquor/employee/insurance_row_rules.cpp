/*
 * Judges a list of insurance rows by comparing them pairwise for overlapping types and by asking
 * whether all of them are stopped. Anything but an array passes both tests as false.
 */
#include "velquor/employee/insurance_row_rules.h"

#include <nlohmann/json.hpp>

#include "velquor/employee/cbxz_row.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

bool Stopped(const nlohmann::json& row) { return RecordInt(row, "czlx") == kCbxzStop; }

bool StartsAfterStop(const nlohmann::json& running, const nlohmann::json& stopped) {
  // The order of the texts is the order of the months only while both are "yyyy-mm". After a stop
  // in "2024-05", a start in "2024-06" is free and one in "2024-05" conflicts.
  return RecordText(running, "ksjfyf") > RecordText(stopped, "tzjfyf");
}

bool Conflict(const nlohmann::json& first, const nlohmann::json& second) {
  if (RecordText(first, "xzlxDm") != RecordText(second, "xzlxDm")) return false;
  if (Stopped(first) && Stopped(second)) return false;
  if (Stopped(first)) return !StartsAfterStop(second, first);
  if (Stopped(second)) return !StartsAfterStop(first, second);
  return true;
}

}  // namespace

bool HasOverlappingTypes(const nlohmann::json& rows) {
  if (!rows.is_array()) return false;
  for (size_t first = 0; first < rows.size(); ++first) {
    for (size_t second = first + 1; second < rows.size(); ++second) {
      if (Conflict(rows[first], rows[second])) return true;
    }
  }
  return false;
}

bool NothingLeftInForce(const nlohmann::json& rows) {
  // Without this test an empty list would count as wholly stopped.
  if (!rows.is_array() || rows.empty()) return false;
  for (const auto& row : rows) {
    if (!Stopped(row)) return false;
  }
  return true;
}

}  // namespace velquor
