/*
 * Selects, orders and completes payment records, then turns their members into the texts that are
 * displayed. Sorting and filling in names change the given array, while OwnPaymentRecords copies
 * what it keeps into a new one. The single-record functions only read, so they show whatever the
 * earlier steps left in the record. Amounts are carried as whole cents and become floating point
 * again only for formatting.
 */
#include "velquor/certificate/payment_record_texts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

bool MissingName(const std::string& text) { return text.empty() || rtl::SameText(text, "null"); }

}  // namespace

nlohmann::json OwnPaymentRecords(const nlohmann::json& first, const nlohmann::json& second,
                                 const std::vector<std::string>& keys) {
  const std::set<std::string> own(keys.begin(), keys.end());
  nlohmann::json records = nlohmann::json::array();
  for (const nlohmann::json* result : {&first, &second}) {
    // An answer that is no array counts as having no records; the other one is still used.
    if (!result->is_array()) continue;
    for (const auto& record : *result) {
      // With dwsbbm "88" and sbjbjgDm "05" the key looked up is "88_05". Elements that are no
      // objects are skipped before their members are read.
      if (record.is_object() && own.count(rtl::JsonMemberText(record, "dwsbbm") + "_" + rtl::JsonMemberText(record, "sbjbjgDm")) > 0) {
        records.push_back(record);
      }
    }
  }
  return records;
}

void SortByFeeStart(nlohmann::json& records) {
  if (!records.is_array()) return;
  // Stable, so records with the same start keep the order they came in. Text order equals date
  // order while dates are written alike with leading zeros: "2023-02" sorts before "2023-10".
  std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return rtl::JsonMemberText(a, "fkssqq") < rtl::JsonMemberText(b, "fkssqq");
  });
}

void FillMissingOfficeNames(nlohmann::json& records) {
  // The two names are tested separately, and a name that the record already carries wins over the
  // code table.
  for (auto& record : records) {
    if (MissingName(rtl::JsonMemberText(record, "zsswjgMc"))) record["zsswjgMc"] = TaxOfficeName(rtl::JsonMemberText(record, "zsswjgDm"));
    if (MissingName(rtl::JsonMemberText(record, "sbjbjgMc"))) record["sbjbjgMc"] = AgencyName(rtl::JsonMemberText(record, "sbjbjgDm"));
  }
}

std::vector<std::pair<std::string, std::string>> CollectingOffices(const nlohmann::json& records) {
  std::vector<std::pair<std::string, std::string>> offices;
  for (const auto& record : records) {
    const std::string code = rtl::JsonMemberText(record, "zsswjgDm");
    // Offices are told apart by code alone, case included, so one code with two names stays a
    // single entry under the name seen first.
    if (std::none_of(offices.begin(), offices.end(), [&](const auto& office) { return office.second == code; })) {
      offices.emplace_back(rtl::JsonMemberText(record, "zsswjgMc"), code);
    }
  }
  return offices;
}

std::string TextOrEmpty(const nlohmann::json& record, const std::string& key) {
  const std::string text = rtl::JsonMemberText(record, key);
  return rtl::SameText(text, "null") ? std::string() : text;
}

std::string CertificatePeriod(const nlohmann::json& record) {
  const std::string start = rtl::JsonMemberText(record, "fkssqq");
  const std::string end = rtl::JsonMemberText(record, "fkssqz");
  // Positions count from 1: "2023-01-01" and "2023-03-31" give "2023年01月至2023年03月".
  return rtl::Copy(start, 1, 4) + "年" + rtl::Copy(start, 6, 2) + "月至" + rtl::Copy(end, 1, 4) + "年" +
         rtl::Copy(end, 6, 2) + "月";
}

std::string EntryDate(const nlohmann::json& record) { return rtl::Copy(rtl::Trim(rtl::JsonMemberText(record, "rtkrq")), 1, 10); }

int64_t PaidCents(const nlohmann::json& record) {
  double value = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(rtl::JsonMemberText(record, "sjtfe")), value) || !std::isfinite(value)) return 0;
  // Rounding matters: "0.29" times 100 falls just below 29 in binary floating point, and cutting
  // off the fraction would lose a cent.
  return static_cast<int64_t>(std::llround(value * 100));
}

std::string GroupedCentsText(int64_t cents) {
  return common::GroupedAmountText(static_cast<double>(cents) / 100.0);
}

std::string RecordLevyName(const nlohmann::json& record, int level) {
  common::DictTable table;
  common::GetDictZsxm(table);
  std::string name;
  if (!table) return name;
  // Without the table, or without this interface on it, the name stays empty.
  if (auto levyItems = table.As<host::IZsxmTable>()) {
    // Codes below the asked level are passed empty: level 1 sends zsxmDm and zspmDm but no zszmDm.
    levyItems->GetZsxmName(rtl::JsonMemberText(record, "zsxmDm"), level > 0 ? rtl::JsonMemberText(record, "zspmDm") : "",
                           level > 1 ? rtl::JsonMemberText(record, "zszmDm") : "", level, name);
  }
  return name;
}

std::string RecordInsuranceType(const nlohmann::json& record) {
  return InsuranceTypeName(rtl::JsonMemberText(record, "sbjbjgDm"), rtl::JsonMemberText(record, "zsxmDm"), rtl::JsonMemberText(record, "zspmDm"),
                           rtl::JsonMemberText(record, "zszmDm"));
}

}  // namespace velquor
