#pragma once
// The detail dialog of a construction unit's declaration record ("申报明细", ShowCjdwSbfSbJlMx) belongs to
// the query views; the records view reaches it through this hook, which the query views' unit sets when
// it is there (and a test replaces). Until then the rows are shown in the generic detail list, one
// column per member of the first row.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

using CjdwRecordDetailsDialog = std::function<void(const nlohmann::json& rows, const std::string& zgswjgDm)>;

// Null restores the generic list.
void SetCjdwRecordDetailsDialog(CjdwRecordDetailsDialog dialog);
void ShowCjdwRecordDetails(const nlohmann::json& rows, const std::string& zgswjgDm);

}  // namespace velquor
