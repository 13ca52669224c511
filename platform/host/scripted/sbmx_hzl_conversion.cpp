/*
 * Turns a flat array of declaration records into one row per person, with the insurance pairs as
 * columns. A single pass over the records fills the shared column list, finds or creates the
 * person, then finds or creates the pair within that person and appends a line item.
 * ConvertSbmxHzl uses this conversion unless the script supplies an answer.
 */
#include "host/scripted/sbmx_hzl_conversion.h"

#include <algorithm>
#include <map>
#include <string>

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

bool SamePair(const nlohmann::json& group, const std::string& xzlx, const std::string& sylx) {
  return rtl::SameText(rtl::JsonMemberText(group, "xzlxdm"), xzlx) && rtl::SameText(rtl::JsonMemberText(group, "sylxdm"), sylx);
}

// fresh is appended only when the pair is not there yet. The returned reference points into the
// array and is invalid once the array grows.
nlohmann::json& PairIn(nlohmann::json& array, const std::string& xzlx, const std::string& sylx, nlohmann::json fresh) {
  for (nlohmann::json& element : array) {
    if (SamePair(element, xzlx, sylx)) return element;
  }
  array.push_back(std::move(fresh));
  return array.back();
}

nlohmann::json NewPerson(const nlohmann::json& record) {
  nlohmann::json person = {{"rows", 1}, {"maxgz", 0.0}, {"xzlxgroup", nlohmann::json::array()}};
  for (const char* key : {"xm", "zjlx", "zjhm", "groupname", "grsbbm", "ssqq", "ssqz", "sjly", "jhsx", "swjgdm",
                          "sbjbjgdm", "dwsbbm"}) {
    person[key] = rtl::JsonMemberText(record, key);
  }
  return person;
}

}  // namespace

nlohmann::json ConvertSbmxHzlRecords(const nlohmann::json& records) {
  nlohmann::json data = {{"collist", nlohmann::json::array()}, {"rowlist", nlohmann::json::array()}};
  if (!records.is_array()) return data;
  std::map<std::string, size_t> personOfKey;
  for (const nlohmann::json& record : records) {
    if (!record.is_object()) continue;
    const std::string xzlx = rtl::JsonMemberText(record, "xzlxdm"), sylx = rtl::JsonMemberText(record, "sylxdm");
    PairIn(data["collist"], xzlx, sylx, {{"xzlxdm", xzlx}, {"sylxdm", sylx}});
    // The tab keeps the two parts apart: without it, "1" with "23" and "12" with "3" would give
    // the same key.
    const std::string key = rtl::JsonMemberText(record, "zjlx") + "\t" + rtl::JsonMemberText(record, "zjhm");
    // The map keeps an index rather than a reference, because adding persons can move the elements
    // of "rowlist". For a known key, emplace changes nothing and found gives the earlier index.
    auto [found, added] = personOfKey.emplace(key, data["rowlist"].size());
    if (added) data["rowlist"].push_back(NewPerson(record));
    nlohmann::json& person = data["rowlist"][found->second];
    person["maxgz"] = std::max(person["maxgz"].get<double>(), RowNumber(record, "zzgz"));
    nlohmann::json& group =
        PairIn(person["xzlxgroup"], xzlx, sylx, {{"xzlxdm", xzlx}, {"sylxdm", sylx}, {"mxgroup", nlohmann::json::array()}});
    group["mxgroup"].push_back(
        {{"jfjshj", RowNumber(record, "jfjs")}, {"fl", RowNumber(record, "fl")}, {"yjfehj", RowNumber(record, "yjfe")}});
    // A person with two records for one pair and one for another ends with 2 rows.
    person["rows"] = std::max(person["rows"].get<int>(), static_cast<int>(group["mxgroup"].size()));
  }
  return data;
}

bool ScriptedHdsbMgr::ConvertSbmxHzl(const nlohmann::json& records, nlohmann::json& data) {
  // Just the number of records goes into the call's arguments, not their contents.
  const nlohmann::json arguments = {records.is_array() ? records.size() : 0};
  if (script_.Scripted("ConvertSbmxHzl")) return script_.AnswerJson("ConvertSbmxHzl", arguments, "data", data);
  script_.Record("ConvertSbmxHzl", arguments);
  data = ConvertSbmxHzlRecords(records);
  return true;
}

}  // namespace host
