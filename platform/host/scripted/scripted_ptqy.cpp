/*
 * Plays a declaration service from scenario data: it offers units, agencies and declarable items,
 * and keeps a record of each accepted declaration group. GroupDeclarations sorts the caller's
 * items into groups, SubmitDeclarations gives each group its outcome, and an accepted group is
 * appended to records_. Counting, paging, details, status changes and voiding work on those
 * records together with the ones Load supplied. Scripts are consulted only by QueryBaseRatio,
 * where a success still fills the list, and by SubmitDeclarations, where the script's answer
 * replaces the work.
 */
#include "host/scripted/scripted_ptqy.h"

#include <algorithm>

#include "host/scripted/ptqy_items.h"
#include "host/scripted/scenario_member.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

bool HasCode(const nlohmann::json& list, const std::string& code) {
  return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& e) { return rtl::JsonMemberText(e, "code") == code; });
}

// An outcome's key absent or equal to the group's.
bool OutcomeMatches(const nlohmann::json& outcome, IFpsbRecord& group) {
  for (const char* key : {"dwbh", "sbjbjgDm"}) {
    if (outcome.contains(key) && rtl::JsonMemberText(outcome, key) != PtqyField(group, key)) return false;
  }
  return true;
}

}  // namespace

void ScriptedPtqy::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath,
               {"units", "baseRatios", "declarableItems", "groupOutcomes", "records", "voidOutcomes"});
  LoadArrayOfObjects(member, memberPath, "units", units_);
  LoadArrayOfObjects(member, memberPath, "baseRatios", baseRatios_);
  LoadArrayOfObjects(member, memberPath, "declarableItems", declarable_);
  LoadArrayOfObjects(member, memberPath, "groupOutcomes", groupOutcomes_);
  records_.Load(member, memberPath);
  if (auto outcomes = member.find("voidOutcomes"); outcomes != member.end()) {
    // VoidRecord looks outcomes up with value(), which throws on JSON that is not an object, so
    // the type is settled here. The keys are the records' "yblsh".
    RequireObject(*outcomes, memberPath + ".voidOutcomes");
    voidOutcomes_ = *outcomes;
  }
}

// Lists a number once, and only for rows that have an agency: rows A/1, A/2 and B without an
// agency give just A.
void ScriptedPtqy::GetUnitNumbers(nlohmann::json& list) {
  script_.Record("GetUnitNumbers", nlohmann::json::array());
  list = nlohmann::json::array();
  for (const auto& unit : units_) {
    const std::string dwbh = rtl::JsonMemberText(unit, "dwbh");
    if (!rtl::JsonMemberText(unit, "sbjbjgDm").empty() && !HasCode(list, dwbh)) list.push_back({{"code", dwbh}, {"name", dwbh}});
  }
}

void ScriptedPtqy::GetAgencies(const std::string& dwbh, nlohmann::json& list) {
  script_.Record("GetAgencies", {dwbh});
  list = nlohmann::json::array();
  for (const auto& unit : units_) {
    const std::string code = rtl::JsonMemberText(unit, "sbjbjgDm");
    if (rtl::JsonMemberText(unit, "dwbh") != dwbh || code.empty() || HasCode(list, code)) continue;
    const std::string name = rtl::JsonMemberText(unit, "sbjbjgMc");
    list.push_back({{"code", code}, {"name", name.empty() ? code : name}});
  }
}

rtl::ComPtr<IPtqySbItemList> ScriptedPtqy::NewDeclarationItems() { return rtl::MakeCom<PtqySbItemList>(); }

rtl::ComPtr<IPtqyBaseRatioList> ScriptedPtqy::NewBaseRatioItems() { return rtl::MakeCom<PtqyBaseRatioList>(); }

bool ScriptedPtqy::QueryBaseRatio(IPtqyBaseRatioList* list, IProgressView* progress) {
  const nlohmann::json arguments = {PointerArgument(list), PointerArgument(progress)};
  // A scripted failure returns before Clear, so the caller's list keeps its content.
  if (script_.Scripted("QueryBaseRatio") && !script_.AnswerFlag("QueryBaseRatio", arguments)) return false;
  if (!script_.Scripted("QueryBaseRatio")) script_.Record("QueryBaseRatio", arguments);
  if (list == nullptr) return false;
  list->Clear();
  // This class's own list takes the entries in one go; another implementation gets them one by one
  // through the interface.
  if (auto* own = dynamic_cast<PtqyBaseRatioList*>(list)) {
    own->Fill(baseRatios_);
    return true;
  }
  for (const auto& entry : baseRatios_) list->Add(rtl::MakeCom<PtqySbItem>(entry).Get());
  return true;
}

void ScriptedPtqy::QueryDeclarableItems(const std::string& dwbh, const std::string& sbjbjgDm,
                                        IPtqyBaseRatioList* baseRatios, IPtqySbItemList* items) {
  script_.Record("QueryDeclarableItems", {dwbh, sbjbjgDm, PointerArgument(baseRatios)});
  if (items == nullptr) return;
  // The period is the month before the current one: in January 2025 it is "2024-12".
  const std::string period = rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(rtl::Now(), -1));
  for (const auto& declarable : declarable_) {
    if (rtl::JsonMemberText(declarable, "sbjbjgDm") != sbjbjgDm) continue;
    nlohmann::json fields = {{"dwbh", dwbh}, {"sbjbjgDm", sbjbjgDm}, {"skssq", period}, {"zdl", "0"}, {"yjfe", "0.00"}};
    for (const char* key : {"zsxmDm", "zspmDm", "zszmDm"}) fields[key] = rtl::JsonMemberText(declarable, key);
    std::string standard;
    if (baseRatios != nullptr) {
      baseRatios->GetStandard(
          baseRatios->Find(sbjbjgDm, fields["zsxmDm"], fields["zspmDm"], fields["zszmDm"]), standard);
    }
    fields["jfbz"] = standard;
    items->AddItem(rtl::MakeCom<PtqySbItem>(std::move(fields)).Get());
  }
}

// The first matching row decides. A pair that no row has gives an empty text, which
// GroupDeclarations treats as an office like any other.
std::string ScriptedPtqy::OfficeOf(const std::string& dwbh, const std::string& sbjbjgDm) const {
  for (const auto& unit : units_) {
    if (rtl::JsonMemberText(unit, "dwbh") == dwbh && rtl::JsonMemberText(unit, "sbjbjgDm") == sbjbjgDm) return rtl::JsonMemberText(unit, "zgswjgDm");
  }
  return "";
}

// Groups stand in the order of their first items: A/1, B/1, A/1 give group A/1 with two items,
// then B/1 with one. A null list gives an empty result, not a null one.
void ScriptedPtqy::GroupDeclarations(IPtqySbItemList* items, rtl::ComPtr<IPtqySbbcItemList>& groups) {
  script_.Record("GroupDeclarations", {items != nullptr ? items->GetCount() : 0});
  auto made = rtl::MakeCom<PtqySbbcItemList>();
  for (int32_t i = 0; items != nullptr && i < items->GetCount(); ++i) {
    rtl::ComPtr<IPtqySbItem> item = items->GetItem(i);
    const std::string dwbh = PtqyField(*item, "dwbh"), agency = PtqyField(*item, "sbjbjgDm");
    const std::string office = OfficeOf(dwbh, agency);
    rtl::ComPtr<IPtqySbbcItem> group;
    for (int32_t g = 0; g < made->GetCount() && !group; ++g) {
      rtl::ComPtr<IPtqySbbcItem> candidate = made->GetGroup(g);
      if (PtqyField(*candidate, "dwbh") == dwbh && PtqyField(*candidate, "sbjbjgDm") == agency &&
          PtqyField(*candidate, "zgswjgDm") == office) {
        group = candidate;
      }
    }
    if (!group) {
      group = rtl::MakeCom<PtqySbbcItem>(nlohmann::json{{"dwbh", dwbh}, {"sbjbjgDm", agency}, {"zgswjgDm", office}});
      // Added at once, so that the search above finds it for the next item with the same keys.
      made->AddGroup(group.Get());
    }
    group->GetItems()->AddItem(item->Copy().Get());
  }
  groups = made;
}

void ScriptedPtqy::Submit(IPtqySbbcItem& group) {
  std::string sbzt = "0", code = "00000", message;
  // The first fitting outcome wins, so a narrow one has to stand before one that names neither key
  // and fits every group. If none fits, the group is accepted with state "0".
  for (const auto& outcome : groupOutcomes_) {
    if (!OutcomeMatches(outcome, group)) continue;
    sbzt = rtl::JsonMemberText(outcome, "sbzt");
    code = rtl::JsonMemberText(outcome, "code");
    message = rtl::JsonMemberText(outcome, "message");
    break;
  }
  group.SetField("sbzt", sbzt);
  group.SetField("code", code);
  group.SetField("message", message);
  // The outcome fields are already set, so a refused group carries its code and message but leaves
  // no record.
  if (code != "00000") return;
  // The counter rises only for accepted groups, so a refused one leaves no gap in the numbers.
  nlohmann::json record = {{"yblsh", "PTQY" + std::to_string(++submitted_)},
                           {"sbrq", rtl::FormatDateTime("yyyy-mm-dd", rtl::Now())},
                           {"sbzt0", sbzt},
                           {"jkzt", ""}};
  for (const char* key : {"dwbh", "sbjbjgDm", "zgswjgDm"}) record[key] = PtqyField(group, key);
  nlohmann::json whole;
  group.ToJson(whole);
  // QueryRecordDetail later hands out these items as the record's detail.
  record["mx"] = whole["items"];
  records_.Append(std::move(record));
}

bool ScriptedPtqy::SubmitDeclarations(IPtqySbbcItemList* groups, IProgressView* progress) {
  const nlohmann::json arguments = {groups != nullptr ? groups->GetCount() : 0, PointerArgument(progress)};
  if (script_.Scripted("SubmitDeclarations")) return script_.AnswerFlag("SubmitDeclarations", arguments);
  script_.Record("SubmitDeclarations", arguments);
  // The true below says only that the groups were processed; each group's own "code" tells whether
  // it was refused.
  for (int32_t g = 0; groups != nullptr && g < groups->GetCount(); ++g) Submit(*groups->GetGroup(g));
  return true;
}

// An empty optional means an unusable condition, an empty array that no record fits. CountRecords
// turns these into -1 and 0.
std::optional<nlohmann::json> ScriptedPtqy::Matching(const nlohmann::json& condition) {
  std::optional<nlohmann::json> found = records_.Query(condition);
  if (!found) script_.SetLastError("查询条件无效");
  return found;
}

int32_t ScriptedPtqy::CountRecords(const nlohmann::json& condition) {
  script_.Record("CountRecords", {condition});
  std::optional<nlohmann::json> found = Matching(condition);
  return found ? static_cast<int32_t>(found->size()) : -1;
}

bool ScriptedPtqy::QueryRecords(const nlohmann::json& condition, int32_t page, int32_t size, nlohmann::json& records) {
  script_.Record("QueryRecords", {condition, page, size});
  records = nlohmann::json::array();
  std::optional<nlohmann::json> found = Matching(condition);
  if (!found) return false;
  // Both at -1 ask for all records. This has to precede the next check, which would answer with an
  // empty page.
  if (page == -1 && size == -1) {
    records = std::move(*found);
    return true;
  }
  if (page < 1 || size < 1) return true;
  // Pages count from 1: page 3 of size 10 starts at index 20 and, with 25 records, gives the last
  // 5. Widening before the multiplication avoids int32 overflow.
  const size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
  for (size_t i = first; i < found->size() && i < first + static_cast<size_t>(size); ++i) records.push_back((*found)[i]);
  return true;
}

// The state arrives as "sbzt" but is kept as "sbzt0", the member that Submit and VoidRecord write
// too.
bool ScriptedPtqy::SaveDeclarationStatus(const nlohmann::json& record) {
  script_.Record("SaveDeclarationStatus", {rtl::JsonMemberText(record, "yblsh"), rtl::JsonMemberText(record, "sbzt")});
  nlohmann::json* kept = records_.Find(rtl::JsonMemberText(record, "yblsh"));
  if (kept == nullptr) return false;
  (*kept)["sbzt0"] = rtl::JsonMemberText(record, "sbzt");
  return true;
}

bool ScriptedPtqy::SavePaymentStatus(const nlohmann::json& record, const nlohmann::json& result) {
  script_.Record("SavePaymentStatus", {rtl::JsonMemberText(record, "yblsh"), result});
  nlohmann::json* kept = records_.Find(rtl::JsonMemberText(record, "yblsh"));
  // A result without "jkzt" is refused, so the kept payment state is not overwritten.
  if (kept == nullptr || !result.is_object() || !result.contains("jkzt")) return false;
  (*kept)["jkzt"] = rtl::JsonMemberText(result, "jkzt");
  return true;
}

bool ScriptedPtqy::QueryRecordDetail(const std::string& yblsh, nlohmann::json& detail) {
  script_.Record("QueryRecordDetail", {yblsh});
  const nlohmann::json* kept = records_.Find(yblsh);
  // An unknown number and a record without "mx" both give an empty array; only the return value
  // tells them apart.
  detail = kept != nullptr && kept->contains("mx") ? (*kept)["mx"] : nlohmann::json::array();
  return kept != nullptr;
}

bool ScriptedPtqy::VoidRecord(nlohmann::json& record, IProgressView* progress, int32_t share) {
  const std::string yblsh = rtl::JsonMemberText(record, "yblsh");
  script_.Record("VoidRecord", {yblsh, PointerArgument(progress), share});
  nlohmann::json* kept = records_.Find(yblsh);
  if (kept == nullptr) {
    script_.SetLastError("申报记录不存在");
    return false;
  }
  // A number without an entry gets an empty object, hence no error and state "3". An entry with
  // "error" returns before the kept record or the caller's is changed.
  const nlohmann::json outcome = voidOutcomes_.value(yblsh, nlohmann::json::object());
  if (outcome.contains("error")) {
    script_.SetLastError(rtl::JsonMemberText(outcome, "error"));
    return false;
  }
  const std::string state = outcome.contains("sbzt0") ? rtl::JsonMemberText(outcome, "sbzt0") : "3";
  (*kept)["sbzt0"] = state;
  record["sbzt0"] = state;
  return true;
}

}  // namespace host
