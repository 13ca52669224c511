#pragma once
// Which effective year a wage adjustment may take, outside area "32": from the tax authority's annual
// declaration window, its effective-month rule (a whole number added to the current year) and the
// past-year switch "ENABLE_TZWNGZ" ("N" keeps past years to the tax hall). The latest year that may be
// chosen is D, the year shown first F. Years are four-digit texts and compare as texts.

#include <optional>
#include <string>

#include "velquor/wage/annual_declare_window.h"

namespace velquor {

struct AdjustYearFacts {
  std::optional<AnnualDeclareWindow> window;
  std::string rule;               // the authority's effective-month rule, "" when not set
  bool pastYearsBlocked = false;  // "ENABLE_TZWNGZ" is "N"
  std::string today;              // "yyyy-mm-dd"
};

struct AdjustYearBounds {
  std::string defaultYear;  // D
  std::string firstYear;    // F
};

// The facts of the company's tax authority now.
AdjustYearFacts ReadAdjustYearFacts();
// Why the year picker must not open ("" when it may): no window, no rule, or the annual declaration
// running while past years are blocked and the rule is not "01".
std::string AdjustYearPrecheck(const AdjustYearFacts& facts);
AdjustYearBounds AdjustYearBoundsOf(const AdjustYearFacts& facts);
// "" when the year may be chosen; else the message.
std::string AdjustYearRefusal(const AdjustYearFacts& facts, const AdjustYearBounds& bounds, const std::string& year);

}  // namespace velquor
