#include "velquor/wage/wage_person_search.h"

#include "controls/wide_string_list.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

constexpr int32_t kSuggestionPageSize = 100;
constexpr int kLongestIgnoredIdNumber = 3;

}  // namespace

std::unique_ptr<controls::TStringListW> SearchWagePersons(host::Injfgz_ryIntf& wages,
                                                          rtl::ComPtr<host::Injfgz_ryItems>& results,
                                                          const WagePersonQuery& query) {
  auto suggestions = std::make_unique<controls::TStringListW>();
  const std::string trimmed = rtl::Trim(query.typed);
  if (trimmed.empty() || (!query.byName && rtl::Length(trimmed) <= kLongestIgnoredIdNumber)) return suggestions;
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages.NewQueryCondition(condition);
  if (query.byName) {
    condition->SetNameFilter(query.anyStopped ? query.typed : trimmed);
  } else {
    condition->SetIdNumberFilter(trimmed);
  }
  if (query.anyStopped) condition->SetStoppedFilter(-1);
  condition->SetPageNo(1);
  condition->SetPageSize(kSuggestionPageSize);
  wages.QueryPersons(results, condition.Get(), nullptr, 0);
  for (int32_t i = 0; results && i < results->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_ryItem> person;
    results->GetItem(i, person);
    std::string caption;
    query.byName ? person->GetName(caption) : person->GetIdNumber(caption);
    suggestions->AddObject(caption, person.Get());
  }
  return suggestions;
}

}  // namespace velquor
