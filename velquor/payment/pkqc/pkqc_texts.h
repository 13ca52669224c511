#pragma once
// The texts of a batch-deduction row as the list and its export show them, and the outcome of a void
// request built from the rows the manager answered.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {
struct IPkqcList;
}

namespace velquor {

// The code's state text; "" for a code not in the table.
std::string PkqcStateName(const std::string& pkzt);
// The 21 texts of the current row in the export's column order (the grid's too, without the link).
std::vector<std::string> PkqcRowTexts(host::IPkqcList& list);

// A trimmed "zfclzt" that is empty: no answer for the row; one made only of "0": voided; else refused.
struct PkqcVoidOutcome {
  bool voided = false;
  std::string reason;  // "" or "失败明细如下：" and the failure lines, sorted and distinct as a string list keeps them
};
PkqcVoidOutcome PkqcVoidResult(const nlohmann::json& rows);

}  // namespace velquor
