#pragma once
// The person search of the wage views and dialogs: the insured persons whose name (or id number) holds
// the typed text, at most 100, as suggestions captioned with the name (or id number), each with its person
// as object. An empty name and an id number of 3 characters or fewer ask nothing.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "controls/intelligent_search_ex.h"
#include "host/njfgz_intf.h"
#include "host/njfgz_type_rows_intf.h"

namespace controls {
class TNuvComboBox;
class TStringListW;
}  // namespace controls

namespace velquor {

struct WagePersonQuery {
  std::string typed;
  bool byName = true;
  // The dialogs search among stopped persons too (the filter -1); the views leave the service's default.
  bool anyStopped = false;
  bool byType = false;  // the by-type dialogs' condition carries the type flag
  // The annual by-type dialog searches on every change, also with an empty or short text, as typed.
  bool everyChange = false;
  // The annual and adjustment dialogs hand the service the text as typed: the trimmed name only decides
  // whether to search, and an id number is counted as typed.
  bool typedFilters = false;
};

// results receives the persons the suggestions point into.
std::unique_ptr<controls::TStringListW> SearchWagePersons(host::Injfgz_ryIntf& wages,
                                                          rtl::ComPtr<host::Injfgz_ryItems>& results,
                                                          const WagePersonQuery& query);
// The same search among the by-type persons.
std::unique_ptr<controls::TStringListW> SearchWageTypePersons(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows,
                                                              rtl::ComPtr<host::Injfgz_rykzItems>& results,
                                                              const WagePersonQuery& query);

// The name and id-number boxes of a wage view, the id-type combo beside them and the person picked in
// them. Choosing a suggestion shows the person's name, id number and id type; the view's test may then
// refuse the person (the texts stay, nothing is picked).
struct WageSearchBoxes {
  controls::TIntelligentSearchEx* name = nullptr;
  controls::TIntelligentSearchEx* idNumber = nullptr;
  controls::TNuvComboBox* idTypes = nullptr;

  void Show(const std::string& personName, const std::string& personIdNumber, const std::string& idType) const;
  // Both boxes empty and "请选择" selected.
  void Clear() const;
};

template <class Person, class Persons>
class TWagePersonPick {
public:
  // The suggestions of a query; the persons they point into go to results.
  using Search =
      std::function<std::unique_ptr<controls::TStringListW>(rtl::ComPtr<Persons>& results, const WagePersonQuery& query)>;
  // Whether a person chosen in the name box (byName) or the id-number box stays picked.
  using Accept = std::function<bool(Person& person, bool byName)>;

  void Attach(const WageSearchBoxes& boxes, Search search, Accept accept = nullptr) {
    boxes_ = boxes;
    search_ = std::move(search);
    accept_ = std::move(accept);
    BindBox(*boxes_.name, true);
    BindBox(*boxes_.idNumber, false);
  }
  Person* Picked() const { return picked_.Get(); }
  // "" when nobody is picked.
  std::string PickedId() const {
    std::string personId;
    if (picked_) picked_->GetPersonId(personId);
    return personId;
  }
  // "查询": query shows the first page and answers how many rows it holds; a picked person it does not show
  // is staged and the page queried again.
  void QueryOrStage(const std::function<int32_t()>& query, const std::function<void(Person& picked)>& stage) {
    if (query() > 0 || !picked_) return;
    rtl::ComPtr<Person> picked = picked_;
    stage(*picked);
    query();
  }
  // "重置": empty boxes, no pick and no suggestions kept.
  void Reset() {
    boxes_.Clear();
    picked_.Reset();
    results_.Reset();
  }

private:
  void BindBox(controls::TIntelligentSearchEx& box, bool byName);
  void Choose(void* found, bool byName) {
    if (found == nullptr) return;
    rtl::ComPtr<Person> person(static_cast<Person*>(found));
    std::string name, idNumber, idType;
    person->GetName(name);
    person->GetIdNumber(idNumber);
    person->GetIdTypeCode(idType);
    boxes_.Show(name, idNumber, idType);
    if (accept_ && !accept_(*person, byName)) {
      picked_.Reset();
    } else {
      picked_ = person;
    }
  }

  WageSearchBoxes boxes_;
  Search search_;
  Accept accept_;
  rtl::ComPtr<Persons> results_;
  rtl::ComPtr<Person> picked_;
};

template <class Person, class Persons>
void TWagePersonPick<Person, Persons>::BindBox(controls::TIntelligentSearchEx& box, bool byName) {
  box.SetOnSearch([this, byName](const std::string& typed) { return search_(results_, {typed, byName}); });
  box.OnCompleteSelect = [this, byName](vcl::TObject*, void* found) { Choose(found, byName); };
}

using TWageRowPick = TWagePersonPick<host::Injfgz_ryItem, host::Injfgz_ryItems>;
using TWageTypePersonPick = TWagePersonPick<host::Injfgz_rykzItem, host::Injfgz_rykzItems>;

// A picked person staged by "查询": prepared by the service, then saved as a single row (person).
void StagePickedRow(host::Injfgz_ryIntf& wages, host::Injfgz_ryItem& picked);
void StagePickedTypePerson(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows, host::Injfgz_rykzItem& picked);

// The new-hire test of a by-type person: "" when the service keeps the person as a new hire, otherwise
// the text to show (the service's error, or that the person is no new hire).
std::string NewHireRefusal(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows, host::Injfgz_rykzItem& person);

}  // namespace velquor
