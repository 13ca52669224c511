#pragma once
// The settlement declaration's arithmetic on one detail: typed amounts, the dependent amounts and the
// fee still to be paid, rounded to cents with ties to even and never below zero.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// A typed amount: a finite number, else 0 ("", "abc", "inf" and "nan" count as 0).
double JssbAmount(const std::string& text);
// A detail member as a number: a JSON number, or 0.
double JssbNumber(const nlohmann::json& detail, const char* key);
// "fl" as a plain number text ("0.16").
std::string JssbRateText(double rate);
// The value in cents, rounded half to even.
double RoundCentsHalfEven(double value);

// "kkjxmje" = "tjjehj" - "tzjehj".
void SetJssbDeductible(nlohmann::json& detail);
// "ybjfjs" = "gzze" - "kkjxmje"; "ybjfe" = "ybjfjs" * "fl" - ("ynfe" - "yjfe") rounded to cents, 0 when
// negative.
void RecalcJssbDetail(nlohmann::json& detail);
// The sum of the details' "ybjfe".
double JssbFeeTotal(const nlohmann::json& details);

}  // namespace velquor
