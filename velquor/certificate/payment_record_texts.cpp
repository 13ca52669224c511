#include "velquor/certificate/payment_record_texts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/payment/payment_json.h"
#include "velquor/payment/payment_names.h"

namespace velquor {

namespace {

bool MissingName(const std::string& text) { return text.empty() || rtl::SameText(text, "null"); }

}  // namespace

nlohmann::json OwnPaymentRecords(const nlohmann::json& first, const nlohmann::json& second,
                                 const std::vector<std::string>& keys) {
  const std::set<std::string> own(keys.begin(), keys.end());
  nlohmann::json records = nlohmann::json::array();
  for (const nlohmann::json* result : {&first, &second}) {
    if (!result->is_array()) continue;
    for (const auto& record : *result) {
      if (record.is_object() && own.count(MemberText(record, "dwsbbm") + "_" + MemberText(record, "sbjbjgDm")) > 0) {
        records.push_back(record);
      }
    }
  }
  return records;
}

void SortByFeeStart(nlohmann::json& records) {
  if (!records.is_array()) return;
  std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return MemberText(a, "fkssqq") < MemberText(b, "fkssqq");
  });
}

void FillMissingOfficeNames(nlohmann::json& records) {
  for (auto& record : records) {
    if (MissingName(MemberText(record, "zsswjgMc"))) record["zsswjgMc"] = TaxOfficeName(MemberText(record, "zsswjgDm"));
    if (MissingName(MemberText(record, "sbjbjgMc"))) record["sbjbjgMc"] = AgencyName(MemberText(record, "sbjbjgDm"));
  }
}

std::vector<std::pair<std::string, std::string>> CollectingOffices(const nlohmann::json& records) {
  std::vector<std::pair<std::string, std::string>> offices;
  for (const auto& record : records) {
    const std::string code = MemberText(record, "zsswjgDm");
    if (std::none_of(offices.begin(), offices.end(), [&](const auto& office) { return office.second == code; })) {
      offices.emplace_back(MemberText(record, "zsswjgMc"), code);
    }
  }
  return offices;
}

std::string TextOrEmpty(const nlohmann::json& record, const std::string& key) {
  const std::string text = MemberText(record, key);
  return rtl::SameText(text, "null") ? std::string() : text;
}

std::string CertificatePeriod(const nlohmann::json& record) {
  const std::string start = MemberText(record, "fkssqq");
  const std::string end = MemberText(record, "fkssqz");
  return rtl::Copy(start, 1, 4) + "年" + rtl::Copy(start, 6, 2) + "月至" + rtl::Copy(end, 1, 4) + "年" +
         rtl::Copy(end, 6, 2) + "月";
}

std::string EntryDate(const nlohmann::json& record) { return rtl::Copy(rtl::Trim(MemberText(record, "rtkrq")), 1, 10); }

int64_t PaidCents(const nlohmann::json& record) {
  double value = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(MemberText(record, "sjtfe")), value) || !std::isfinite(value)) return 0;
  return static_cast<int64_t>(std::llround(value * 100));
}

std::string GroupedCentsText(int64_t cents) {
  return rtl::Format("%.2n", {static_cast<double>(cents) / 100.0});
}

std::string RecordLevyName(const nlohmann::json& record, int level) {
  common::DictTable table;
  common::GetDictZsxm(table);
  std::string name;
  if (!table) return name;
  if (auto levyItems = table.As<host::IZsxmTable>()) {
    levyItems->GetZsxmName(MemberText(record, "zsxmDm"), level > 0 ? MemberText(record, "zspmDm") : "",
                           level > 1 ? MemberText(record, "zszmDm") : "", level, name);
  }
  return name;
}

std::string RecordInsuranceType(const nlohmann::json& record) {
  return InsuranceTypeName(MemberText(record, "sbjbjgDm"), MemberText(record, "zsxmDm"), MemberText(record, "zspmDm"),
                           MemberText(record, "zszmDm"));
}

}  // namespace velquor
