/*
 * Prepares a unit's payment records for display: one part filters and orders them and collects the
 * unit numbers, the other turns single records into texts and amounts. The period texts for grid
 * and certificate share one reading of the two months and differ only in format. The amount text
 * and the cents likewise share one parse, so they agree on which records have no usable amount.
 * Nothing is kept between calls, and the records passed in are not changed.
 */
#include "velquor/certificate/unit_payment_records.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "common/amount_text.h"
#include "common/service_accessors.h"
#include "host/base_funcs_intf.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// The first and last days of the two months of the record's fee period, read by the base functions.
std::optional<std::pair<rtl::TDateTime, rtl::TDateTime>> FeeMonths(const nlohmann::json& record) {
  // The members hold a year and month, so a day is added to make a date: "2023-02" is read as
  // 2023-02-01, and as the end of a period it becomes 2023-02-28. If either text fails, the
  // exception discards both dates, so a period is never half formatted.
  try {
    auto funcs = common::GetIBaseFuncs();
    const rtl::TDateTime first = funcs->StrToDateValue(rtl::JsonMemberText(record, "fkssqq") + "-01");
    const rtl::TDateTime last = rtl::EndOfTheMonth(funcs->StrToDateValue(rtl::JsonMemberText(record, "fkssqz") + "-01"));
    return std::make_pair(first, last);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string RawPeriod(const nlohmann::json& record) {
  return rtl::JsonMemberText(record, "fkssqq") + "至" + rtl::JsonMemberText(record, "fkssqz");
}

std::string FeePeriodText(const nlohmann::json& record, const char* format) {
  const auto months = FeeMonths(record);
  if (!months) return RawPeriod(record);
  return rtl::FormatDateTime(format, months->first) + "至" + rtl::FormatDateTime(format, months->second);
}

std::optional<double> PaidAmount(const nlohmann::json& record) {
  double value = 0;
  // A parsed value that is infinite or not a number is refused too, since it could be neither
  // shown as an amount nor rounded to cents.
  if (!rtl::TryStrToFloat(rtl::Trim(rtl::JsonMemberText(record, "sjfe")), value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string RecordSortKey(const nlohmann::json& record) {
  // The separator sorts below any printable character, so a start text that is a prefix of another
  // comes first whatever its end text is. The order is that of text, which follows time as long as
  // months are written alike, such as "2023-07".
  return rtl::LowerCase(rtl::JsonMemberText(record, "fkssqq")) + '\x01' + rtl::LowerCase(rtl::JsonMemberText(record, "fkssqz"));
}

}  // namespace

nlohmann::json FilterUnitRecords(const nlohmann::json& records, const std::string& office, const std::string& unit) {
  nlohmann::json shown = nlohmann::json::array();
  for (const auto& record : records) {
    if (!office.empty() && !rtl::SameText(rtl::JsonMemberText(record, "zsswjgDm"), office)) continue;
    if (!unit.empty() && rtl::JsonMemberText(record, "dwsbbm") != unit) continue;
    shown.push_back(record);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return RecordSortKey(a) < RecordSortKey(b);
  });
  return shown;
}

std::vector<std::string> UnitNumbers(const nlohmann::json& records) {
  std::vector<std::string> units;
  for (const auto& record : records) {
    const std::string unit = rtl::JsonMemberText(record, "dwsbbm");
    if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
  }
  return units;
}

std::string UnitGridPeriod(const nlohmann::json& record) { return FeePeriodText(record, "yyyy-mm-dd"); }

std::string UnitCertificatePeriod(const nlohmann::json& record) { return FeePeriodText(record, "yyyy年mm月"); }

std::string UnitAmountText(const nlohmann::json& record) {
  const auto amount = PaidAmount(record);
  return amount ? common::GroupedAmountText(*amount) : "－ －";
}

int64_t UnitPaidCents(const nlohmann::json& record) {
  const auto amount = PaidAmount(record);
  // Rounding is needed because the product can fall just short of the whole number: 19.99 * 100 is
  // 1998.9999999999998 in a double, which a plain cast would make 1998 instead of 1999.
  return amount ? static_cast<int64_t>(std::llround(*amount * 100)) : 0;
}

std::string UnitDay(const nlohmann::json& record, const std::string& key) {
  // Copy counts from 1, so "2023-07-20 10:00:00" gives "2023-07-20".
  return rtl::Copy(rtl::JsonMemberText(record, key), 1, 10);
}

}  // namespace velquor
