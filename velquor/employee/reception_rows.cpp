/*
 * Turns a month's raw rows into display rows and counts in one pass. Each row is read into reused
 * buffers, filtered, counted under its person, then merged into a display row found through a hash
 * index. The order of the rows matters: the first one of a display key supplies the shown texts,
 * while later ones may change its transfer type and stop dates. Filtering works afterwards on the
 * finished rows and returns positions in them.
 */
#include "velquor/employee/reception_rows.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "rtl/strings.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

struct Person {
  std::string type;  // "cbsjcslx" of the row the person is recorded with
};

// The texts of the raw row being read, each buffer kept from row to row: a month brings some 200,000 rows.
struct RawRowTexts {
  std::string type, status, unit, agency, registration, person, display, code, stamp, stop;

  void Read(const nlohmann::json& row) {
    AssignRecordText(row, "cbsjcslx", type);
    AssignRecordText(row, "cbclzt", status);
    AssignRecordText(row, "dwbh", unit);
    AssignRecordText(row, "sbjbjgDm", agency);
    registration.assign(unit).append(1, '_').append(agency);
    person.clear();
    for (const char* key : {"xm", "zjlx", "zjhm", "sex"}) AppendRecordText(row, key, person);
    display.assign(person).append(unit).append(agency);
    AppendRecordText(row, "cbrytslbDm", display);
    AssignRecordText(row, "xzlxDm", code);
    AssignRecordText(row, "cbcssjc", stamp);
    AssignRecordText(row, "tzjfrq", stop);
  }

private:
  // Clearing first is needed because AppendRecordText only adds: a missing member must read as "",
  // not as the previous row's text.
  static void AssignRecordText(const nlohmann::json& row, const char* key, std::string& out) {
    out.clear();
    AppendRecordText(row, key, out);
  }
};

void MergeType(std::vector<ReceptionType>& types, const RawRowTexts& texts) {
  for (ReceptionType& type : types) {
    if (!rtl::SameText(type.code, texts.code)) continue;
    // Stamps are compared as text, which follows time only if they share one fixed-width,
    // year-first form; an equal stamp keeps the earlier stop date.
    if (type.stamp < texts.stamp) {
      type.stamp = texts.stamp;
      type.stop = texts.stop;
    }
    return;
  }
  types.push_back({texts.code, texts.stop, texts.stamp});
}

// The display row that a raw row opens: the texts it shows, read once.
ReceptionRow DisplayRow(const nlohmann::json& row, const RawRowTexts& texts) {
  ReceptionRow shown;
  AppendRecordText(row, "xm", shown.xm);
  AppendRecordText(row, "sex", shown.sex);
  AppendRecordText(row, "zjlx", shown.zjlx);
  AppendRecordText(row, "zjhm", shown.zjhm);
  shown.dwbh = texts.unit;
  AppendRecordText(row, "sbjbjgMc", shown.sbjbjgMc);
  AppendRecordText(row, "cbrytslbMc", shown.cbrytslbMc);
  shown.transferType = texts.type;
  return shown;
}

// newcomers counts the persons whose recorded type is "1". Types "1" then "4" add one and take it
// back, "4" then "1" end at one, and "1" then "2" stay counted.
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
  // Half as many buckets again as rows (200,000 rows give 300,000) keep both maps from rehashing
  // even if each row brings a new key.
  const size_t buckets = raw.size() + raw.size() / 2;
  std::unordered_map<std::string, Person> persons(buckets);
  std::unordered_map<std::string, size_t> displayRows(buckets);
  RawRowTexts texts;
  for (const auto& row : raw) {
    if (!row.is_object()) continue;
    texts.Read(row);
    if (texts.status == "20" || texts.type == "0") continue;
    if (!registrationKeys.count(texts.registration)) continue;
    CountPerson(persons, texts.person, texts.type, month);
    // The map stores the index the new row is about to get, not a reference, because push_back may
    // move the rows.
    auto [found, added] = displayRows.try_emplace(texts.display, month.rows.size());
    if (added) {
      month.rows.push_back(DisplayRow(row, texts));
    } else if (texts.type != "2") {
      month.rows[found->second].transferType = texts.type;
    }
    MergeType(month.rows[found->second].types, texts);
  }
  return month;
}

// The conditions given must all hold; the returned indexes fit only this vector in its present
// order.
std::vector<size_t> FilterReception(const std::vector<ReceptionRow>& rows, const ReceptionFilter& filter) {
  std::vector<size_t> kept;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ReceptionRow& row = rows[i];
    if (!filter.xm.empty() && row.xm.find(filter.xm) == std::string::npos) continue;
    if (!filter.zjlx.empty() && row.zjlx != filter.zjlx) continue;
    if (!filter.zjhm.empty() && row.zjhm.find(filter.zjhm) == std::string::npos) continue;
    if (!filter.dwbh.empty() && row.dwbh != filter.dwbh) continue;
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
