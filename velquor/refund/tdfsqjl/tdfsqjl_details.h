#pragma once
// The detail lines of one application record: the filter of the detail dialog and a line's texts.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// Months are "yyyy-mm" or "" for none; the codes "" for any.
struct TdfsqjlDetailFilter {
  std::string startMonth;
  std::string endMonth;
  std::string sbbmhyjg;
  std::string zsxmDm;
  std::string zspmDm;
};

// The refusal of the months, "" when they are acceptable.
std::string DetailMonthsRefusal(const TdfsqjlDetailFilter& filter);

// The lines, in order, that pass the filter; the period compared as texts with the months.
nlohmann::json FilterDetails(const nlohmann::json& lines, const TdfsqjlDetailFilter& filter);

// Columns 1 to 10; the review text only when the record passed its review.
std::array<std::string, 10> DetailCells(const nlohmann::json& line, bool recordPassed);

}  // namespace velquor
