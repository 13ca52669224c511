/*
 * Reads numbers from JSON rows and writes them as cell texts, with kNoDetailNumber carrying "no
 * number" from the reading side to the writing side.
 */
#include "velquor/core/detail_numbers.h"

#include <nlohmann/json.hpp>

#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/record_text.h"

namespace velquor {

std::optional<double> ParsedDetailNumber(const nlohmann::json& row, const char* key) {
  double value = 0;
  const std::string text = rtl::Trim(RecordText(row, key));
  if (text.empty() || !rtl::TryStrToFloat(text, value)) return std::nullopt;
  return value;
}

// A member that really holds -1 cannot be told from a missing one here; ParsedDetailNumber keeps
// them apart.
double DetailNumber(const nlohmann::json& row, const char* key) {
  return ParsedDetailNumber(row, key).value_or(kNoDetailNumber);
}

std::string DetailCell(double value, std::string (*shown)(double)) {
  return value == kNoDetailNumber ? std::string() : shown(value);
}

std::string QuantityText(double value) { return rtl::Format("%.0n", {value}); }

// 0.5 gives "50%". The marker is tested before multiplying, or it would show as "-100%".
std::string RatePercent(double fraction) {
  return fraction == kNoDetailNumber ? std::string() : rtl::FloatToStr(fraction * 100) + "%";
}

}  // namespace velquor
