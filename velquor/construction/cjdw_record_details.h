#pragma once
// The records view opens a declaration record's details ("申报明细") through this hook: the query views'
// detail dialog ShowCjdwSbfSbJlMx unless a test puts its own observer in.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

using CjdwRecordDetailsDialog = std::function<void(const nlohmann::json& rows, const std::string& zgswjgDm)>;

// Null restores the detail dialog.
void SetCjdwRecordDetailsDialog(CjdwRecordDetailsDialog dialog);
void ShowCjdwRecordDetails(const nlohmann::json& rows, const std::string& zgswjgDm);

}  // namespace velquor
