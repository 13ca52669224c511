#pragma once
// Voiding a declared, unpaid record: refused in area "32" for declarations before 2021-03; asked, sent,
// and, where the region fetches void outcomes automatically, fetched after a count-down. The row shows
// each new state through the caller's callback.

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// Writes the record's state into its row; actions: the pay and void words are offered again (by the
// record's states) rather than emptied.
using SbjlRowWriter = std::function<void(const nlohmann::json& record, bool actions)>;

void VoidSbjlRecord(nlohmann::json& record, const SbjlRowWriter& writeRow);

}  // namespace velquor
