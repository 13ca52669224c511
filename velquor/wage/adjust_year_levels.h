#pragma once
// The effective years of a wage adjustment in area "32": the years the office parameter
// "JFGZTZ_SXND" lists for the tax authority, or, when the authority lists none, for its superior,
// and so on up the "swjg" table's "sjdm" chain, 21 levels at most (a chain that loops ends there).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velquor {

struct AdjustYearLevels {
  // The parameter's content at an authority; none when the authority has no such parameter.
  std::function<std::optional<std::string>(const std::string& swjgDm)> configuredYears;
  // The superior authority; "" at the top or for an unknown code.
  std::function<std::string(const std::string& swjgDm)> superior;
  // Told at each level whose parameter exists but lists no year.
  std::function<void()> noYearsAtLevel;
};

inline constexpr int kAdjustYearSuperiorLevels = 21;

// The four-digit years of a parameter's content ("," separated, blanks ignored), ascending, once each.
std::vector<std::string> ConfiguredAdjustYears(const std::string& content);
// The years of the first level (from the authority up) that lists any; empty when none does.
std::vector<std::string> FindConfiguredAdjustYears(const std::string& swjgDm, const AdjustYearLevels& levels);
// The levels of the company's authority: the office parameters and the "swjg" table.
AdjustYearLevels CompanyAdjustYearLevels(std::function<void()> noYearsAtLevel);

}  // namespace velquor
