/*
 * Turns typed text into a query for insured persons and stages the one picked. Both searches build
 * their condition in PersonCondition; when it declines with null, they return an empty list and
 * leave results as it was. Otherwise the service fills results, and Suggestions captions its
 * persons. The suggestions carry plain pointers to these persons, so the caller keeps results for
 * as long as the list is in use.
 */
#include "velquor/wage/wage_person_search.h"

#include <algorithm>

#include "controls/nuv_combo_box.h"
#include "controls/wide_string_list.h"
#include "rtl/strings.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

namespace {

constexpr int32_t kSuggestionPageSize = 100;
constexpr int kLongestIgnoredIdNumber = 3;
constexpr char kNotNewHire[] = "该职工非新增人员，请使用年度缴费工资申报功能申报";

// The condition of the query; null when the typed text asks nothing.
rtl::ComPtr<host::Injfgz_qc> PersonCondition(host::InjfgzIntf& wages, const WagePersonQuery& query) {
  const bool asTyped = query.everyChange || query.typedFilters;
  const std::string trimmed = rtl::Trim(query.typed);
  const std::string& idNumber = asTyped ? query.typed : trimmed;
  // Typed " 12 " counts 4 characters as typed and is searched, but trimmed it counts 2 and asks
  // nothing. A name is judged by its trimmed text in either case.
  const bool tooShort =
      query.byName ? trimmed.empty() : rtl::Length(idNumber) <= kLongestIgnoredIdNumber;
  if (tooShort && !query.everyChange) return nullptr;
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages.NewQueryCondition(condition);
  if (query.byName) {
    // anyStopped alone is enough to send a name untrimmed; an id number goes untrimmed only under
    // asTyped.
    condition->SetNameFilter(query.anyStopped || asTyped ? query.typed : trimmed);
  } else {
    condition->SetIdNumberFilter(idNumber);
  }
  if (query.anyStopped) condition->SetStoppedFilter(-1);
  if (query.byType) condition->SetTypeFlag(true);
  condition->SetPageNo(1);
  condition->SetPageSize(kSuggestionPageSize);
  return condition;
}

// The persons as suggestions captioned with the name (or id number), each with its person as object.
template <class List, class Item>
std::unique_ptr<controls::TStringListW> Suggestions(List* results, bool byName) {
  auto suggestions = std::make_unique<controls::TStringListW>();
  // A null result list ends the loop before its first pass, giving an empty list of suggestions.
  for (int32_t i = 0; results != nullptr && i < results->GetCount(); ++i) {
    rtl::ComPtr<Item> person;
    results->GetItem(i, person);
    std::string caption;
    byName ? person->GetName(caption) : person->GetIdNumber(caption);
    suggestions->AddObject(caption, person.Get());
  }
  return suggestions;
}

}  // namespace

std::unique_ptr<controls::TStringListW> SearchWagePersons(host::Injfgz_ryIntf& wages,
                                                          rtl::ComPtr<host::Injfgz_ryItems>& results,
                                                          const WagePersonQuery& query) {
  rtl::ComPtr<host::Injfgz_qc> condition = PersonCondition(wages, query);
  if (!condition) return std::make_unique<controls::TStringListW>();
  wages.QueryPersons(results, condition.Get(), nullptr, 0);
  return Suggestions<host::Injfgz_ryItems, host::Injfgz_ryItem>(results.Get(), query.byName);
}

std::unique_ptr<controls::TStringListW> SearchWageTypePersons(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows,
                                                              rtl::ComPtr<host::Injfgz_rykzItems>& results,
                                                              const WagePersonQuery& query) {
  rtl::ComPtr<host::Injfgz_qc> condition = PersonCondition(wages, query);
  if (!condition) return std::make_unique<controls::TStringListW>();
  rows.QueryTypePersons(results, condition.Get(), nullptr);
  return Suggestions<host::Injfgz_rykzItems, host::Injfgz_rykzItem>(results.Get(), query.byName);
}

void WageSearchBoxes::Show(const std::string& personName, const std::string& personIdNumber,
                           const std::string& idType) const {
  name->SetText(personName);
  idNumber->SetText(personIdNumber);
  // An id type missing from the list gives a negative index, which max lifts to 0, the entry Clear
  // selects as well.
  idTypes->SetItemIndex(std::max(0, idTypes->RelateItems().IndexOf(idType)));
}

void WageSearchBoxes::Clear() const {
  name->SetText("");
  idNumber->SetText("");
  idTypes->SetItemIndex(0);
}

void StagePickedRow(host::Injfgz_ryIntf& wages, host::Injfgz_ryItem& picked) {
  std::string personId;
  picked.GetPersonId(personId);
  wages.PreparePerson(personId);
  wages.SaveSingleRow(&picked);
}

void StagePickedTypePerson(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows, host::Injfgz_rykzItem& picked) {
  std::string personId;
  picked.GetPersonId(personId);
  wages.PreparePerson(personId);
  rows.SaveSingleTypeRow(&picked);
}

// The service's test filters a list, so a list of one is built from a clone and person itself
// stays out of it. A failed call gives the service's error, a list that comes back null or empty
// means the person was filtered out, and a remaining entry gives "".
std::string NewHireRefusal(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows, host::Injfgz_rykzItem& person) {
  rtl::ComPtr<host::Injfgz_rykzItems> list;
  rtl::ComPtr<host::Injfgz_rykzItem> copy;
  rows.NewTypeItems(list);
  person.Clone(copy);
  list->Add(copy.Get());
  std::string information;
  if (!rows.FilterNewHires(list, information, HostProgressView().Get())) return WageServiceError(wages);
  if (!list || list->GetCount() == 0) return kNotNewHire;
  return "";
}

}  // namespace velquor
