#include "velquor/employee/reception_rows.h"

#include <unordered_map>

#include "rtl/strings.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

struct Person {
  std::string type;  // "cbsjcslx" of the row the person is recorded with
};

void MergeType(nlohmann::json& types, const nlohmann::json& row) {
  const std::string code = RecordText(row, "xzlxDm");
  const std::string stamp = RecordText(row, "cbcssjc");
  for (auto& entry : types) {
    if (!rtl::SameText(entry["xzlxDm"].get_ref<const std::string&>(), code)) continue;
    if (entry["cbcssjc"].get_ref<const std::string&>() < stamp) {
      entry["cbcssjc"] = stamp;
      entry["tzjfrq"] = RecordText(row, "tzjfrq");
    }
    return;
  }
  types.push_back({{"xzlxDm", code}, {"tzjfrq", RecordText(row, "tzjfrq")}, {"cbcssjc", stamp}});
}

void CountPerson(std::unordered_map<std::string, Person>& persons, const std::string& key, const std::string& type,
                 ReceptionMonth& month) {
  auto [found, added] = persons.try_emplace(key, Person{type});
  if (added) {
    ++month.persons;
    if (type == "1") ++month.newcomers;
    return;
  }
  Person& person = found->second;
  if (person.type == "1" && type == "4") {
    person.type = type;
    --month.newcomers;
  } else if (person.type != "1" && type == "1") {
    person.type = type;
    ++month.newcomers;
  }
}

}  // namespace

ReceptionMonth AggregateReception(const nlohmann::json& raw, const std::unordered_set<std::string>& registrationKeys) {
  ReceptionMonth month;
  if (!raw.is_array()) return month;
  const size_t buckets = raw.size() + raw.size() / 2;
  std::unordered_map<std::string, Person> persons(buckets);
  std::unordered_map<std::string, size_t> displayRows(buckets);
  for (const auto& row : raw) {
    if (!row.is_object()) continue;
    const std::string type = RecordText(row, "cbsjcslx");
    if (RecordText(row, "cbclzt") == "20" || type == "0") continue;
    if (!registrationKeys.count(RecordText(row, "dwbh") + "_" + RecordText(row, "sbjbjgDm"))) continue;
    const std::string personKey =
        RecordText(row, "xm") + RecordText(row, "zjlx") + RecordText(row, "zjhm") + RecordText(row, "sex");
    CountPerson(persons, personKey, type, month);
    const std::string rowKey =
        personKey + RecordText(row, "dwbh") + RecordText(row, "sbjbjgDm") + RecordText(row, "cbrytslbDm");
    auto [found, added] = displayRows.try_emplace(rowKey, month.rows.size());
    if (added) {
      month.rows.push_back(row);
      month.rows.back()["xzList"] = nlohmann::json::array();
    } else if (type != "2") {
      month.rows[found->second]["cbsjcslx"] = type;
    }
    MergeType(month.rows[found->second]["xzList"], row);
  }
  return month;
}

std::vector<size_t> FilterReception(const nlohmann::json& rows, const ReceptionFilter& filter) {
  std::vector<size_t> kept;
  for (size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& row = rows[i];
    if (!filter.xm.empty() && RecordText(row, "xm").find(filter.xm) == std::string::npos) continue;
    if (!filter.zjlx.empty() && RecordText(row, "zjlx") != filter.zjlx) continue;
    if (!filter.zjhm.empty() && RecordText(row, "zjhm").find(filter.zjhm) == std::string::npos) continue;
    if (!filter.dwbh.empty() && RecordText(row, "dwbh") != filter.dwbh) continue;
    kept.push_back(i);
  }
  return kept;
}

std::string TransferTypeText(const std::string& code) {
  if (code == "0") return "空";
  if (code == "1") return "新增人员";
  if (code == "2") return "变更人员";
  if (code == "4") return "终止人员";
  return "";
}

}  // namespace velquor
