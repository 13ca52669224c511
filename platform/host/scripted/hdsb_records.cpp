// The declaration records of the records view. Without the data member "sbjl" the operations answer from
// the script. With it, QuerySbjlIds gives the IDs of the records whose date part of "sbsj" lies within
// "sbrqq".."sbrqz", whose "sbzt" is among the states of the "sbjkzt" fragment ("sbzt in (a,b)" or
// "sbzt=a"), and, with "existDj", that have an offset ("djfe_hj" above 0) for "Y" or none for "N";
// LoadSbjlByIds the records of those IDs, in stored order; GetClzSbjlList the records in processing
// ("sbzt" 0 or 3). The run's own declarations (hdsb_kept_submissions.cpp) are matched alike and come
// first, with or without "sbjl". Every call is recorded with its arguments as one array.

#include <set>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

int State(const nlohmann::json& record) {
  auto found = record.find("sbzt");
  return found != record.end() && found->is_number_integer() ? found->get<int>() : -1;
}

// The states a fragment names; understood is false for a fragment of another form.
std::set<int> FragmentStates(const std::string& fragment, bool& understood) {
  std::set<int> states;
  understood = false;
  std::string digits;
  if (fragment.rfind("sbzt=", 0) == 0) digits = fragment.substr(5);
  else if (fragment.rfind("sbzt in (", 0) == 0 && fragment.back() == ')') digits = fragment.substr(9, fragment.size() - 10);
  else return states;
  size_t start = 0;
  while (start <= digits.size()) {
    size_t end = digits.find(',', start);
    if (end == std::string::npos) end = digits.size();
    const std::string part = digits.substr(start, end - start);
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 3) return {};
    states.insert(std::stoi(part));
    start = end + 1;
  }
  understood = true;
  return states;
}

bool HdsbRecordMatches(const nlohmann::json& record, const nlohmann::json& condition) {
  const std::string day = rtl::JsonMemberText(record, "sbsj").substr(0, 10);
  const std::string from = rtl::JsonMemberText(condition, "sbrqq");
  const std::string to = rtl::JsonMemberText(condition, "sbrqz");
  if ((!from.empty() && day < from) || (!to.empty() && day > to)) return false;
  if (condition.contains("sbjkzt")) {
    bool understood = false;
    const std::set<int> states = FragmentStates(rtl::JsonMemberText(condition, "sbjkzt"), understood);
    if (!understood || states.count(State(record)) == 0) return false;
  }
  if (condition.contains("existDj")) {
    auto offset = record.find("djfe_hj");
    const bool has = offset != record.end() && offset->is_number() && offset->get<double>() > 0;
    if (has != (rtl::JsonMemberText(condition, "existDj") == "Y")) return false;
  }
  return true;
}

bool InProcessing(const nlohmann::json& record) { return State(record) == 0 || State(record) == 3; }

template <typename Keep>
nlohmann::json RecordsKept(const nlohmann::json& all, const Keep& keep) {
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& record : all) {
    if (keep(record)) kept.push_back(record);
  }
  return kept;
}

// The IDs as the call's recorded arguments; none are built when nobody keeps or hears the call, as at the
// window, where a page of 100,000 IDs would be copied only to be dropped.
nlohmann::json IdsArguments(const ScriptedOperations& script, const std::vector<std::string>& ids) {
  const std::shared_ptr<CallJournal>& journal = script.Journal();
  if (!journal || !journal->Recording()) return nlohmann::json::array();
  return nlohmann::json::array({ids});
}

// The run's own records ahead of the others.
void PutOwnFirst(nlohmann::json own, nlohmann::json& records) {
  if (records.is_array()) records.insert(records.begin(), own.begin(), own.end());
  else if (!own.empty()) records = std::move(own);
}

}  // namespace

void ScriptedHdsbMgr::LoadSbjl(const nlohmann::json& member, const std::string& memberPath) {
  auto records = member.find("sbjl");
  if (records == member.end()) return;
  RequireArrayOfObjects(*records, memberPath + ".sbjl");
  for (size_t index = 0; index < records->size(); ++index) {
    auto id = (*records)[index].find("ID");
    if (id == (*records)[index].end() || !id->is_number_integer()) {
      throw rtl::Exception("Scenario member \"" + memberPath + ".sbjl[" + std::to_string(index) +
                           "].ID\" must be an integer");
    }
  }
  sbjl_ = *records;
}

void ScriptedHdsbMgr::StoreSbjl(const nlohmann::json& record) {
  if (!record.is_object() || !record.contains("ID")) return;
  for (nlohmann::json& stored : submittedSbjl_) {
    if (stored["ID"] == record["ID"]) stored = record;
  }
  if (!sbjl_.is_array()) return;
  for (nlohmann::json& stored : sbjl_) {
    if (stored["ID"] == record["ID"]) stored = record;
  }
}

bool ScriptedHdsbMgr::QuerySbjlIds(const nlohmann::json& condition, std::vector<std::string>& ids) {
  ids.clear();
  for (const nlohmann::json& record : submittedSbjl_) {
    if (HdsbRecordMatches(record, condition)) ids.push_back(rtl::JsonMemberText(record, "ID"));
  }
  if (!sbjl_.is_array()) {
    ScriptStep step = script_.Answer("QuerySbjlIds", nlohmann::json::array({condition}));
    std::vector<std::string> scripted;
    OutCodes(step, "ids", scripted);
    ids.insert(ids.end(), scripted.begin(), scripted.end());
    return step.Succeeded();
  }
  script_.Record("QuerySbjlIds", nlohmann::json::array({condition}));
  for (const nlohmann::json& record : sbjl_) {
    if (HdsbRecordMatches(record, condition)) ids.push_back(rtl::JsonMemberText(record, "ID"));
  }
  return true;
}

bool ScriptedHdsbMgr::LoadSbjlByIds(const std::vector<std::string>& ids, nlohmann::json& records) {
  // A scripted answer with no records of the run's own matches nothing: no set of the IDs for it.
  std::unordered_set<std::string> wanted;
  if (!submittedSbjl_.empty() || sbjl_.is_array()) wanted.insert(ids.begin(), ids.end());
  const auto asked = [&wanted](const nlohmann::json& record) { return wanted.count(rtl::JsonMemberText(record, "ID")) > 0; };
  nlohmann::json own = RecordsKept(submittedSbjl_, asked);
  bool answered = true;
  if (!sbjl_.is_array()) {
    answered = script_.AnswerJson("LoadSbjlByIds", IdsArguments(script_, ids), "records", records);
  } else {
    script_.Record("LoadSbjlByIds", IdsArguments(script_, ids));
    records = RecordsKept(sbjl_, asked);
  }
  PutOwnFirst(std::move(own), records);
  return answered;
}

bool ScriptedHdsbMgr::GetClzSbjlList(nlohmann::json& records) {
  nlohmann::json own = RecordsKept(submittedSbjl_, InProcessing);
  bool answered = true;
  if (!sbjl_.is_array()) {
    answered = script_.AnswerJson("GetClzSbjlList", nlohmann::json::array(), "records", records);
  } else {
    script_.Record("GetClzSbjlList", nlohmann::json::array());
    records = RecordsKept(sbjl_, InProcessing);
  }
  PutOwnFirst(std::move(own), records);
  return answered;
}

}  // namespace host
