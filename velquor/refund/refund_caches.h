#pragma once
// Answers that do not change while a management view is open, owned by the view and lent to each
// new-application dialog, which fills what is missing. A null value means not asked yet.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

struct RefundCaches {
  nlohmann::json bankAccounts;
  // Declared years per payer kind: index 0 for "3", 1 for "4", 2 for "C".
  std::array<std::vector<std::string>, 3> yearCaches;
  nlohmann::json attachmentConfig;
  nlohmann::json applicationReasons;
  nlohmann::json taxOffices;
  nlohmann::json agencyConfig;
  // name=value lines: agency code = allowed codes.
  std::vector<std::string> offsetParams;
};

}  // namespace velquor
