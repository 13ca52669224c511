/*
 * Computes the amounts of a settlement detail directly in its JSON object. Members are read
 * through JssbNumber, so missing, non-numeric and non-finite ones enter the sums as 0.
 * SetJssbDeductible writes the "kkjxmje" that RecalcJssbDetail reads, so it has to run first when
 * its inputs change; JssbFeeTotal then adds up the stored fees.
 */
#include "velquor/declaration/jssb/jssb_amounts.h"

#include <cfenv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "rtl/number_text.h"

namespace velquor {

double JssbAmount(const std::string& text) {
  double value = 0;
  if (!rtl::TryStrToFloat(text, value) || !std::isfinite(value)) return 0;
  return value;
}

double JssbNumber(const nlohmann::json& detail, const char* key) {
  if (!detail.is_object()) return 0;
  const auto found = detail.find(key);
  if (found == detail.end() || !found->is_number()) return 0;
  const double value = found->get<double>();
  return std::isfinite(value) ? value : 0;
}

std::string JssbRateText(double rate) { return rtl::FloatToStr(rate); }

// The rounding mode belongs to the thread, so the previous one is put back. A tie goes to the even
// cent: 0.125 becomes 0.12 and 0.375 becomes 0.38.
double RoundCentsHalfEven(double value) {
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double cents = std::nearbyint(value / 0.01);
  std::fesetround(previous);
  return cents * 0.01;
}

void SetJssbDeductible(nlohmann::json& detail) {
  detail["kkjxmje"] = JssbNumber(detail, "tjjehj") - JssbNumber(detail, "tzjehj");
}

// With "gzze" 10000, "kkjxmje" 2000, "fl" 0.16, "ynfe" 1000 and "yjfe" 800 the base is 8000 and
// the fee 1280 - 200 = 1080.
void RecalcJssbDetail(nlohmann::json& detail) {
  const double base = JssbNumber(detail, "gzze") - JssbNumber(detail, "kkjxmje");
  detail["ybjfjs"] = base;
  const double fee =
      RoundCentsHalfEven(base * JssbNumber(detail, "fl") - (JssbNumber(detail, "ynfe") - JssbNumber(detail, "yjfe")));
  // A rounded -0.00 shows as 0.00 too.
  detail["ybjfe"] = fee <= 0 ? 0.0 : fee;
}

double JssbFeeTotal(const nlohmann::json& details) {
  double total = 0;
  if (!details.is_array()) return total;
  for (const nlohmann::json& detail : details) total += JssbNumber(detail, "ybjfe");
  return total;
}

}  // namespace velquor
