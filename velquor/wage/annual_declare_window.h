#pragma once
// The annual wage-declaration window of a tax authority (the dictionary's table of annual declaration
// periods, one row per authority with its first and last day) and the check the annual views make
// before anything else. Days are "yyyy-mm-dd" texts and compare as texts, both ends included.

#include <optional>
#include <string>

namespace velquor {

struct AnnualDeclareWindow {
  std::string firstDay;
  std::string lastDay;

  bool Contains(const std::string& day) const { return firstDay <= day && day <= lastDay; }
};

// None when the table has no row for the authority, or when a day of its row is no "yyyy-mm-dd" date
// (logged without the row).
std::optional<AnnualDeclareWindow> FindAnnualDeclareWindow(const std::string& swjgDm);
// A date as "yyyy-mm-dd"; the current day through the clock.
bool IsDayText(const std::string& text);
std::string TodayText();
// The authority's name in the "swjg" table; "" when unknown.
std::string TaxAuthorityName(const std::string& swjgDm);
// "" when an annual declaration is allowed on that day; else the message naming the authority and
// the window.
std::string AnnualWindowRefusal(const std::string& swjgDm, const std::string& today);

}  // namespace velquor
