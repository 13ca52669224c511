#include "velquor/employee/registration_reception_rules.h"

#include <utility>

#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// "yyyy-mm-dd" → "yyyymmdd".
std::string Compact(const std::string& date) {
  std::string digits;
  for (char c : date) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// The end date moved back three calendar months, "yyyymmdd"; "" when the date cannot be read.
std::string ThreeMonthsBefore(const std::string& date) {
  const std::string digits = Compact(date);
  rtl::TDateTime value = 0;
  if (digits.size() != 8 ||
      !rtl::TryEncodeDate(std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2)), value)) {
    return "";
  }
  return rtl::FormatDateTime("yyyymmdd", rtl::IncMonth(value, -3));
}

// "dwbh_sbjbjg_dm" of a row, built in the caller's buffer: the filters run over packages of 100,000 rows.
void RegistrationKey(const nlohmann::json& row, std::string& key) {
  key.clear();
  AppendRecordText(row, "dwbh", key);
  key += '_';
  AppendRecordText(row, "sbjbjg_dm", key);
}

// The object rows the test keeps, in their order, compacted in place: a package holds 100,000 rows. A row
// let go gives back its members at once: the JSON library's own teardown of an object first moves every
// member onto a stack it allocates, which was a fifth of the filter's time.
template <class Keep>
nlohmann::json KeepRows(nlohmann::json rows, Keep keep) {
  if (!rows.is_array()) return nlohmann::json::array();
  auto& list = rows.get_ref<nlohmann::json::array_t&>();
  size_t kept = 0;
  for (auto& row : list) {
    if (!row.is_object()) continue;
    if (!keep(row)) {
      row.get_ref<nlohmann::json::object_t&>().clear();
      continue;
    }
    if (&list[kept] != &row) list[kept] = std::move(row);
    ++kept;
  }
  list.resize(kept);
  return rows;
}

}  // namespace

std::string CheckReceptionQuery(const ReceptionQueryInput& in, nlohmann::json& condition) {
  const bool noStart = in.cssjq.empty(), noEnd = in.cssjz.empty();
  if (in.batch && (noStart || noEnd)) return "为防止数据量过大，查询条件【传输时间】为必录项，请重新编辑后查询！";
  if (noStart != noEnd) return "请输入完整的传输时间起止。";
  if (!noStart) {
    if (Compact(in.cssjq) > Compact(in.cssjz)) return "传输时间起不能大于传输时间止!";
    if (Compact(in.cssjq) < ThreeMonthsBefore(in.cssjz)) return "为防止数据量过大，【传输时间】起止跨度不可超过3个月!";
  }
  if (in.jbsjq.empty() != in.jbsjz.empty()) return "请输入完整的经办时间起止。";
  if (!in.jbsjq.empty() && Compact(in.jbsjq) > Compact(in.jbsjz)) return "经办时间起不能大于经办时间止!";
  if (!in.batch && (in.xm.empty() || in.zjlx.empty() || in.zjhm.empty())) {
    return "查询单个职工信息时，需输入人员姓名、证件类型和证件号码，请重新编辑后查询!";
  }
  condition = nlohmann::json::object();
  if (!noStart) {
    condition["cssjq"] = in.cssjq;
    condition["cssjz"] = in.cssjz;
  }
  if (!in.sjcslx.empty()) condition["sjcslx"] = in.sjcslx;
  if (!in.clzt.empty()) condition["clzt"] = in.clzt;
  if (!in.jbsjq.empty()) {
    condition["jbsjq"] = in.jbsjq;
    condition["jbsjz"] = in.jbsjz;
  }
  if (!in.batch) {
    condition["xm"] = in.xm;
    condition["zjlx"] = in.zjlx;
    condition["zjhm"] = in.zjhm;
  } else if (!in.sbjbjgDm.empty()) {
    condition["sbjbjgDm"] = in.sbjbjgDm;
  }
  return "";
}

nlohmann::json FilterJcxx(nlohmann::json rows, const std::unordered_set<std::string>& keys, host::IStringSet& ids) {
  std::string key, id;
  return KeepRows(std::move(rows), [&](const nlohmann::json& row) {
    RegistrationKey(row, key);
    if (key != "_" && !keys.count(key)) return false;
    id.clear();
    AppendRecordText(row, "id", id);
    return ids.Add(id);
  });
}

nlohmann::json FilterCbxx(nlohmann::json rows, const std::unordered_set<std::string>& keys) {
  std::string key;
  return KeepRows(std::move(rows), [&](const nlohmann::json& row) {
    RegistrationKey(row, key);
    return keys.count(key) > 0;
  });
}

int BasicPhaseEnd(int basicCount, int insuranceCount) {
  const long long total = static_cast<long long>(basicCount) + insuranceCount;
  return total <= 0 ? 0 : static_cast<int>(static_cast<long long>(basicCount) * 100 / total);
}

}  // namespace velquor
