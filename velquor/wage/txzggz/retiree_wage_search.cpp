/*
 * Looks up retirees by name or id number and keeps the answer in the caller's state, so that a
 * picked person's wage lines come from that answer without another query. SearchRetirees has to
 * run first with the same state; RetireeLinesOfPerson then narrows the kept result by a condition
 * built from the person.
 */
#include "velquor/wage/txzggz/retiree_wage_search.h"

#include "controls/wide_string_list.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

constexpr int32_t kRetireeSuggestionPage = 100;
// Three characters are ignored and four are searched: "195" asks nothing, "1955" does. Names have
// no such limit.
constexpr int kRetireeIgnoredIdLength = 3;

}  // namespace

std::unique_ptr<controls::TStringListW> SearchRetirees(host::IhntxzggzIntf& wages, RetireeSearchState& state,
                                                       const std::string& typed, bool byName) {
  auto suggestions = std::make_unique<controls::TStringListW>();
  const std::string trimmed = rtl::Trim(typed);
  // Leaving here keeps the state of the previous search.
  if (trimmed.empty() || (!byName && rtl::Length(trimmed) <= kRetireeIgnoredIdLength)) return suggestions;
  rtl::ComPtr<host::Ihntxzggz_qc> condition;
  wages.NewQueryCondition(condition);
  // Just one of the two filters is set; the other stays as the new condition has it.
  byName ? condition->SetNameFilter(trimmed) : condition->SetIdNumberFilter(trimmed);
  condition->SetPageNo(1);
  condition->SetPageSize(kRetireeSuggestionPage);
  wages.QueryPersons(state.result, condition.Get(), nullptr);
  // Dropped before refilling, so a search without a result does not offer the previous persons
  // again.
  state.persons.Reset();
  if (state.result) state.result->GetPersons(state.persons);
  for (int32_t i = 0; state.persons && i < state.persons->GetCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_ry3item> person;
    state.persons->GetItem(i, person);
    std::string caption;
    byName ? person->GetName(caption) : person->GetIdNumber(caption);
    suggestions->AddObject(caption, person.Get());
  }
  return suggestions;
}

rtl::ComPtr<host::Ihntxzggz_qc> RetireePersonCondition(host::IhntxzggzIntf& wages, host::Ihntxzggz_ry3item& person) {
  std::string name, idType, idNumber;
  person.GetName(name);
  person.GetIdTypeCode(idType);
  person.GetIdNumber(idNumber);
  rtl::ComPtr<host::Ihntxzggz_qc> condition;
  wages.NewQueryCondition(condition);
  // All three are set because a name alone can belong to several persons.
  condition->SetNameFilter(name);
  condition->SetIdTypeFilter(idType);
  condition->SetIdNumberFilter(idNumber);
  return condition;
}

rtl::ComPtr<host::Ihntxzggz_items> RetireeLinesOfPerson(host::IhntxzggzIntf& wages, const RetireeSearchState& state,
                                                         host::Ihntxzggz_ry3item& person) {
  rtl::ComPtr<host::Ihntxzggz_items> rows;
  if (state.result) state.result->GetRowsOfPerson(RetireePersonCondition(wages, person).Get(), rows);
  // Without a search, or when the result gives no list, the caller gets a new list instead of
  // null.
  if (!rows) wages.NewItems(rows);
  return rows;
}

}  // namespace velquor
