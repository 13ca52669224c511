#pragma once
// The person search of the by-person wage views and dialogs: the insured persons whose name (or id
// number) holds the typed text, at most 100, as suggestions captioned with the name (or id number), each
// with its person as object. An empty name and an id number of 3 characters or fewer ask nothing.

#include <memory>
#include <string>

#include "host/njfgz_intf.h"
#include "host/njfgz_type_rows_intf.h"

namespace controls {
class TStringListW;
}

namespace velquor {

struct WagePersonQuery {
  std::string typed;
  bool byName = true;
  // The dialogs search among stopped persons too (the filter -1); the views leave the service's default.
  bool anyStopped = false;
  bool byType = false;  // the by-type dialogs' condition carries the type flag
  // The annual by-type dialog searches on every change, also with an empty or short text, as typed.
  bool everyChange = false;
};

// results receives the persons the suggestions point into.
std::unique_ptr<controls::TStringListW> SearchWagePersons(host::Injfgz_ryIntf& wages,
                                                          rtl::ComPtr<host::Injfgz_ryItems>& results,
                                                          const WagePersonQuery& query);
// The same search among the by-type persons.
std::unique_ptr<controls::TStringListW> SearchWageTypePersons(host::InjfgzIntf& wages, host::Injfgz_rc_axzRowsIntf& rows,
                                                              rtl::ComPtr<host::Injfgz_rykzItems>& results,
                                                              const WagePersonQuery& query);

}  // namespace velquor
