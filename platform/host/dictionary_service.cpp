/*
 * Serves code tables and rule tables from JSON files in one folder and keeps the state of the
 * rule-file updates. The table getters and GetRuleJson go through Table, which checks the key,
 * looks in the cache and otherwise loads the key's file. The update times come from
 * ruleFiles.json, but a time taken by UpdateRuleFiles goes before the file's last time. One mutex
 * guards the cache, that taken time, the per-company times and the last error; it is not
 * recursive, so a method that locks it must not be called while it is held.
 */
#include "host/dictionary_service.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "host/company_file.h"
#include "rtl/clock.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "win/path.h"

namespace host {

namespace {

// Accepts ASCII letters, digits and underscores only: "swjg" passes, "../x" fails at its first
// dot, and an empty key is refused.
bool IsTableKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key) {
    bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!letterOrDigit) return false;
  }
  return true;
}

}  // namespace

DictionaryService::DictionaryService(std::string folder) : folder_(win::IncludeTrailingPathDelimiter(folder)) {}

rtl::ComPtr<DictTable> DictionaryService::Table(const std::string& key) {
  // A key is a plain name, so that no request reaches outside the folder.
  if (!IsTableKey(key)) return nullptr;
  // Held through the load, so two threads asking for the same new table read its file once.
  std::lock_guard lock(mutex_);
  auto found = tables_.find(key);
  if (found != tables_.end()) return found->second;
  std::string path = folder_ + key + ".json";
  // A missing file is not remembered, so a table whose file appears later is found by the next
  // request.
  if (!std::filesystem::is_regular_file(path)) return nullptr;
  // The load runs before the map entry is made, so a load that throws leaves no null entry behind.
  return tables_[key] = DictTable::Load(path);
}

void DictionaryService::GetTable(const std::string& key, rtl::ComPtr<IDictTable>& table) { table = Table(key); }
void DictionaryService::GetZsxm(rtl::ComPtr<IDictTable>& table) { table = Table("zsxm"); }
void DictionaryService::GetXzlxBySylx(rtl::ComPtr<IDictTable>& table) { table = Table("xzlxBySylx"); }
void DictionaryService::GetSbqxRules(rtl::ComPtr<IDictTable>& table) { table = Table("sbqxRules"); }
void DictionaryService::GetYhhb(rtl::ComPtr<IDictTable>& table) { table = Table("yhhb"); }
void DictionaryService::GetGj(rtl::ComPtr<IDictTable>& table) { table = Table("gj"); }
void DictionaryService::GetXzqh(rtl::ComPtr<IDictTable>& table) { table = Table("xzqh"); }
void DictionaryService::GetXzlx(rtl::ComPtr<IDictTable>& table) { table = Table("xzlx"); }
void DictionaryService::GetAreaItems(rtl::ComPtr<IDictTable>& table) { table = Table("areaItems"); }
void DictionaryService::GetPairItems(rtl::ComPtr<IDictTable>& table) { table = Table("pairItems"); }
void DictionaryService::GetTzyy(rtl::ComPtr<IDictTable>& table) { table = Table("tzyy"); }
void DictionaryService::GetGrzt(rtl::ComPtr<IDictTable>& table) { table = Table("grzt"); }
void DictionaryService::GetMz(rtl::ComPtr<IDictTable>& table) { table = Table("mz"); }
void DictionaryService::GetCxyy(rtl::ComPtr<IDictTable>& table) { table = Table("cxyy"); }
void DictionaryService::GetSlr(rtl::ComPtr<IDictTable>& table) { table = Table("slr"); }
void DictionaryService::GetSbfsylx(rtl::ComPtr<IDictTable>& table) { table = Table("sbfsylx"); }
void DictionaryService::GetSbjbjgYwxtDz(rtl::ComPtr<IDictTable>& table) { table = Table("sbjbjgYwxtDz"); }
void DictionaryService::GetCodeTree(rtl::ComPtr<IDictTable>& table) { table = Table("codeTree"); }
void DictionaryService::GetSbjbjgLb(rtl::ComPtr<IDictTable>& table) { table = Table("sbjbjgLb"); }

namespace {

// A member of the folder's "ruleFiles.json"; "" when the file or the member is missing or unreadable.
std::string RuleFilesText(const std::string& folder, const char* member) {
  try {
    const std::string path = folder + "ruleFiles.json";
    if (!std::filesystem::is_regular_file(path)) return "";
    std::ifstream in(path, std::ios::binary);
    const nlohmann::json state = rtl::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    return rtl::JsonStringMember(state, member);
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

void DictionaryService::GetLastUpdateTime(std::string& time) {
  {
    std::lock_guard lock(mutex_);
    time = lastUpdate_;
  }
  if (time.empty()) time = RuleFilesText(folder_, "lastUpdateTime");
}

void DictionaryService::GetLatestUpdateTime(std::string& time) { time = RuleFilesText(folder_, "latestUpdateTime"); }

void DictionaryService::GetRuleJson(const std::string& name, std::string& json) {
  rtl::ComPtr<DictTable> table = Table(name);
  json.clear();
  if (table) table->GetJson(json);
}

int32_t DictionaryService::UpdateRuleFiles(const std::string& djxh, IProgressView* progress, int32_t amount, int32_t,
                                           const RuleFileCallback& callback) {
  // Both times are fetched before the lock below, because GetLastUpdateTime takes the same mutex.
  std::string latest;
  GetLatestUpdateTime(latest);
  std::string last;
  GetLastUpdateTime(last);
  {
    std::lock_guard lock(mutex_);
    if (!IsSerialNumber(djxh)) {
      lastError_ = "没有当前企业";
      return -1;
    }
    // Noted even when nothing newer was found, so the time tells of the last accepted call, not of
    // a change.
    ruleFileUpdates_[djxh] = rtl::Now();
    lastError_.clear();
    // The times are compared as texts, so their text order must be their time order. An empty last
    // time sorts before any other text.
    if (!latest.empty() && last < latest) lastUpdate_ = latest;
  }
  // Done after the lock is released, so the callback may call this service; a failed update
  // reaches neither step.
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + amount);
  if (callback) callback(amount);
  // Here last is still the value from before this update: with last "1" and latest "2" this call
  // answers 1, and the next finds them equal and answers 0.
  return !latest.empty() && last >= latest ? 0 : 1;
}

void DictionaryService::GetLastError(std::string& text) {
  std::lock_guard lock(mutex_);
  text = lastError_;
}

void DictionaryService::ToRegistrationList(const nlohmann::json& registrations, nlohmann::json& offices) {
  // The output is reset before the input is read, so the two must be different objects.
  offices = nlohmann::json::array();
  if (!registrations.is_array()) return;
  for (const nlohmann::json& registration : registrations) {
    std::string office;
    if (registration.is_string()) {
      office = registration.get<std::string>();
    } else if (registration.is_object()) {
      // The second key counts only when the first is absent or not a text.
      for (const char* key : {"zgswjgDm", "swjgDm"}) {
        auto found = registration.find(key);
        if (found != registration.end() && found->is_string()) {
          office = found->get<std::string>();
          break;
        }
      }
    }
    // The inputs {"zgswjgDm": "A"}, "B", {"swjgDm": "A"} give ["A", "B"].
    if (!office.empty() && std::find(offices.begin(), offices.end(), office) == offices.end()) offices.push_back(office);
  }
}

void DictionaryService::ResetForCompany() {
  std::lock_guard lock(mutex_);
  lastError_.clear();
}

std::map<std::string, double> DictionaryService::RuleFileUpdateTimes() {
  std::lock_guard lock(mutex_);
  return ruleFileUpdates_;
}

}  // namespace host
