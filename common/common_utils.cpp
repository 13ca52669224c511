#include "common/common_utils.h"

#include "common/amount_text.h"
#include "common/capital_amount.h"
#include "common/delay.h"
#include "common/json_array_order.h"
#include "common/md5.h"
#include "common/payer_kind.h"
#include "common/short_text.h"
#include "common/unique_file_name.h"
#include "common/year_month.h"

namespace common {

bool TCommonUtils::TryStrToAmount(std::string_view text, Currency& amount) {
  return common::TryStrToAmount(text, amount);
}
std::string TCommonUtils::FormatAmount(double x) { return common::FormatAmount(x); }
std::string TCommonUtils::FormatAmountText(std::string_view text) { return common::FormatAmountText(text); }
std::string TCommonUtils::AmountToCapital(double x) { return common::AmountToCapital(x); }
double TCommonUtils::RoundHalfAwayFromZero(double x, int decimals) {
  return common::RoundHalfAwayFromZero(x, decimals);
}
bool TCommonUtils::SameFloat(double a, double b) { return common::SameFloat(a, b); }

void TCommonUtils::Delay(uint32_t ms) { common::Delay(ms); }

void TCommonUtils::SortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending) {
  common::SortJsonArray(array, fields, ascending);
}
void TCommonUtils::QuickSortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending) {
  common::QuickSortJsonArray(array, fields, ascending);
}
void TCommonUtils::GroupJsonArray(nlohmann::json& array, const std::vector<std::string>& fields) {
  common::GroupJsonArray(array, fields);
}

bool TCommonUtils::IsYearMonth(std::string_view text) { return common::IsYearMonth(text); }
std::string TCommonUtils::YyyymmToYearMonth(std::string_view yyyymm) { return common::YyyymmToYearMonth(yyyymm); }
std::string TCommonUtils::ShiftYear(std::string_view year, int offset) { return common::ShiftYear(year, offset); }

std::string TCommonUtils::NormalizeIdNumber(std::string_view documentType, std::string_view number) {
  return common::NormalizeIdNumber(documentType, number);
}
std::string TCommonUtils::UniqueFileName(const std::string& path) { return common::UniqueFileName(path); }
std::string TCommonUtils::UniqueFileNameW(const std::string& path) { return common::UniqueFileName(path); }
std::string TCommonUtils::NullToEmpty(std::string_view text) { return common::NullToEmpty(text); }
std::string TCommonUtils::JoinedMD5(std::initializer_list<std::string_view> texts) {
  std::string joined;
  for (std::string_view text : texts) {
    joined += "!@#";
    joined += text;
  }
  return Md5HexOfText(joined);
}

std::string TCommonUtils::JoinWithUnderscore(std::initializer_list<std::string_view> texts) {
  return common::JoinWithUnderscore(texts);
}
std::string TCommonUtils::TruncateText(std::string_view text, int n) { return common::TruncateText(text, n); }
bool TCommonUtils::ContainsCode(std::string_view code) { return CurrentCompanyHasPayerKind(code); }

}  // namespace common
