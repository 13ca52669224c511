/*
 * Keeps staged adjustment rows in memory and loads, saves, adds, deletes, submits, exports and
 * imports them. Most operations go through Scripted: when the scenario has an answer it is
 * returned and the stores stay as they are; otherwise the call is recorded and the work follows.
 * FindStaged decides which staged row is meant, and the edits rely on it. Failures are stored in
 * the script by Fail and fetched with GetLastError. Submitting takes rows out of the staged list,
 * so later loads no longer show them.
 */
#include "host/scripted/scripted_regional_adjust.h"

#include <algorithm>

#include "host/scripted/person_keys.h"
#include "host/scripted/regional_adjust_import.h"
#include "host/scripted/regional_adjust_row_json.h"
#include "host/scripted/regional_adjust_workbook.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/wage_workbook.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

using nlohmann::json;

// These three fields are a row's identity. One person may have several rows if the months differ:
// January to March and January to June are two rows.
bool SameAdjustRow(const RegionalAdjustRow& a, const RegionalAdjustRow& b) {
  return a.personKey == b.personKey && a.monthFrom == b.monthFrom && a.monthTo == b.monthTo;
}

// The person keys of rows, as the journal keeps them.
const RegionalAdjustRow* FirstDeclared(const RegionalPickMap& map, const std::string& key) {
  auto found = map.find(key);
  // An entry with an empty row list counts as not found, since front() on it would be undefined.
  // The pointer aims into the map and holds until that entry changes.
  return found != map.end() && !found->second.empty() ? &found->second.front() : nullptr;
}

}  // namespace

void ScriptedRegionalAdjust::Load(const json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"staged", "declared", "persons", "feeDeclaredRule"});
  if (auto staged = member.find("staged"); staged != member.end()) {
    staged_ = RegionalAdjustRowsOf(*staged, memberPath + ".staged");
  }
  if (auto declared = member.find("declared"); declared != member.end()) {
    const std::string path = memberPath + ".declared";
    RequireObject(*declared, path);
    // Replaces a pick map just when its name is present; the name is added to the path for error
    // messages.
    auto map = [&](const char* name, RegionalPickMap& target) {
      if (auto found = declared->find(name); found != declared->end()) target = RegionalPickMapOf(*found, path + "." + name);
    };
    map("establishment", establishment_);
    map("nonEstablishment", nonEstablishment_);
    map("retirees", retirees_);
  }
  if (auto persons = member.find("persons"); persons != member.end()) {
    RequireObject(*persons, memberPath + ".persons");
    for (const auto& [key, person] : persons->items()) {
      RequireObject(person, memberPath + ".persons." + key);
      persons_[key] = {rtl::JsonMemberText(person, "name"), rtl::JsonMemberText(person, "idNumber"), rtl::JsonMemberText(person, "idTypeCode")};
    }
  }
  // The presence test keeps the earlier value of feeDeclaredRule_ when the scenario says nothing.
  if (auto rule = member.find("feeDeclaredRule"); rule != member.end()) feeDeclaredRule_ = RowFlag(member, "feeDeclaredRule");
}

// Returns true when the scenario answers; the caller must then return answer without doing its own
// work. On false the call has been recorded and answer is untouched, so callers initialise it.
// Both branches may move the arguments because just one of them runs.
bool ScriptedRegionalAdjust::Scripted(const char* operation, json arguments, bool& answer) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, std::move(arguments));
    return false;
  }
  answer = script_.AnswerFlag(operation, std::move(arguments));
  return true;
}

RegionalAdjustRows::iterator ScriptedRegionalAdjust::FindStaged(const RegionalAdjustRow& row) {
  return std::find_if(staged_.begin(), staged_.end(),
                      [&](const RegionalAdjustRow& kept) { return SameAdjustRow(kept, row); });
}

bool ScriptedRegionalAdjust::Fail(std::string reason) {
  script_.SetLastError(std::move(reason));
  return false;
}

void ScriptedRegionalAdjust::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}

bool ScriptedRegionalAdjust::LoadRows(RegionalAdjustRows& rows, IProgressView* progress) {
  bool answer = true;
  if (Scripted("LoadRows", json::array({PointerArgument(progress)}), answer)) return answer;
  rows = staged_;
  return true;
}

bool ScriptedRegionalAdjust::SaveRow(const RegionalAdjustRow& row, IProgressView* progress) {
  bool answer = true;
  if (Scripted("SaveRow", json::array({row.personKey, PointerArgument(progress)}), answer)) return answer;
  // The lookup uses the new row's own person and months, so a row with changed months is not found
  // and the save fails.
  auto found = FindStaged(row);
  if (found == staged_.end()) return Fail("该调整记录不存在。");
  *found = row;
  return true;
}

bool ScriptedRegionalAdjust::AddRows(const RegionalAdjustRows& rows, IProgressView* progress) {
  bool answer = true;
  if (Scripted("AddRows", json::array({PersonKeysOf(rows), PointerArgument(progress)}), answer)) return answer;
  for (const auto& row : rows) {
    // A duplicate is skipped without an error and the kept row stays unchanged. The search also
    // sees rows appended earlier in this loop, so a repeat within rows is dropped too.
    if (FindStaged(row) == staged_.end()) staged_.push_back(row);
  }
  return true;
}

bool ScriptedRegionalAdjust::DeleteRows(const RegionalAdjustRows& rows, IProgressView* progress) {
  bool answer = true;
  if (Scripted("DeleteRows", json::array({PersonKeysOf(rows), PointerArgument(progress)}), answer)) return answer;
  for (const auto& row : rows) {
    // Erasing invalidates iterators, so each row is looked up afresh; one that is not staged is
    // passed over.
    if (auto found = FindStaged(row); found != staged_.end()) staged_.erase(found);
  }
  return true;
}

bool ScriptedRegionalAdjust::SubmitRows(const RegionalAdjustRows& rows, int32_t mode, IProgressView* progress) {
  bool answer = true;
  if (Scripted("SubmitRows", json::array({PersonKeysOf(rows), mode, PointerArgument(progress)}), answer)) return answer;
  for (const auto& row : rows) {
    if (auto found = FindStaged(row); found != staged_.end()) staged_.erase(found);
    // Appended whether or not the row was staged.
    submitted_.push_back(row);
  }
  return true;
}

bool ScriptedRegionalAdjust::PrepareDeclaredWages(IProgressView* progress) {
  bool answer = true;
  // The return value is not needed: without a script, answer keeps its initial true, which is then
  // the result.
  Scripted("PrepareDeclaredWages", json::array({PointerArgument(progress)}), answer);
  return answer;
}

bool ScriptedRegionalAdjust::LoadPickMaps(RegionalPickMap& establishment, RegionalPickMap& nonEstablishment,
                                          RegionalPickMap& retirees, int32_t flags, IProgressView* progress) {
  bool answer = true;
  if (Scripted("LoadPickMaps", json::array({flags, PointerArgument(progress)}), answer)) return answer;
  establishment = establishment_;
  nonEstablishment = nonEstablishment_;
  retirees = retirees_;
  return true;
}

bool ScriptedRegionalAdjust::GetPerson(const std::string& personKey, RegionalPerson& person) {
  script_.Record("GetPerson", json::array({personKey}));
  // An entry in persons_ wins over the declared rows. After it the three maps are tried in order,
  // and the first row of the first match supplies the person. On false, person is left as it was.
  if (auto found = persons_.find(personKey); found != persons_.end()) {
    person = found->second;
    return true;
  }
  for (const RegionalPickMap* map : {&establishment_, &nonEstablishment_, &retirees_}) {
    if (const RegionalAdjustRow* row = FirstDeclared(*map, personKey)) {
      person = {row->name, row->idNumber, row->idTypeCode};
      return true;
    }
  }
  return false;
}

bool ScriptedRegionalAdjust::IsFeeDeclaredRule() {
  bool answer = true;
  if (Scripted("IsFeeDeclaredRule", json::array(), answer)) return answer;
  return feeDeclaredRule_;
}

void ScriptedRegionalAdjust::GetExportTemplatePath(int32_t mode, std::string& path) {
  script_.Record("GetExportTemplatePath", json::array({mode}));
  path = templateFolder_ + "通用导出模板.xlsx";
}

bool ScriptedRegionalAdjust::ExportRows(const std::string& file, int32_t mode, const RegionalAdjustRows& rows,
                                        const std::string& filter, const std::string& personType,
                                        IProgressView* progress) {
  // The filter may hold a name: the journal keeps only whether there was one.
  bool answer = true;
  const json arguments = json::array({PersonKeysOf(rows), mode, !filter.empty(), personType, PointerArgument(progress)});
  if (Scripted("ExportRows", arguments, answer)) {
    return answer;
  }
  std::string error;
  // Fail runs just when the writer returns false, and its own false becomes the result.
  return WriteRegionalAdjustWorkbook(file, mode, rows, error) || Fail(error);
}

bool ScriptedRegionalAdjust::ImportRows(const std::string& file, int32_t mode, const RegionalAdjustRows& current,
                                        RegionalAdjustRows& imported, RegionalAdjustRows& second,
                                        RegionalAdjustRows& third, std::string& errorFile, IProgressView* progress) {
  // Cleared before anything can return, so a failed import leaves no rows or file name from an
  // earlier one.
  imported.clear();
  second.clear();
  third.clear();
  errorFile.clear();
  bool answer = true;
  if (Scripted("ImportRows", json::array({mode, PersonKeysOf(current), PointerArgument(progress)}), answer)) {
    return answer;
  }
  std::vector<RegionalImportLine> lines;
  std::string error;
  if (!ReadRegionalImportLines(file, mode, lines, error)) return Fail(error);
  RegionalImport read = MatchRegionalImport(lines, current);
  // One refused line keeps the whole import from touching staged_: the accepted rows go to third,
  // the refused lines to second with just their ID and month fields, and imported stays empty. The
  // call still returns true, so the caller has to look at second to tell this case.
  if (!read.refused.empty()) {
    const std::string errors = FreeErrorFileName(file);
    if (!WriteRegionalImportErrors(errors, mode, read.refused, error)) return Fail(error);
    errorFile = errors;
    for (const RegionalImportLine& line : read.refused) {
      RegionalAdjustRow refused;
      refused.idTypeCode = line.IdTypeCode();
      refused.idNumber = line.IdNumber();
      refused.monthFrom = line.MonthFrom();
      refused.monthTo = line.MonthTo();
      second.push_back(std::move(refused));
    }
    third = std::move(read.taken);
    return true;
  }
  // All rows are checked before one is written, so a missing third row does not leave the first
  // two changed. The check also makes the dereference in the next loop valid, as assigning a row
  // with equal key fields neither moves nor re-keys staged entries.
  for (const RegionalAdjustRow& row : read.taken) {
    if (FindStaged(row) == staged_.end()) return Fail("该调整记录不存在。");
  }
  for (const RegionalAdjustRow& row : read.taken) *FindStaged(row) = row;
  imported = std::move(read.taken);
  return true;
}

}  // namespace host
