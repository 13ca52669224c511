#pragma once
// The person search of the retirees' wage view and dialog: the retirees whose name (or id number) holds
// the trimmed typed text, at most 100, as suggestions captioned with the name (or id number), each with
// its person as object. An empty name and an id number of 3 characters or fewer ask nothing. The
// search's result keeps the persons' wage lines for the pick.

#include <memory>
#include <string>

#include "host/hntxzggz_intf.h"

namespace controls {
class TStringListW;
}

namespace velquor {

struct RetireeSearchState {
  rtl::ComPtr<host::Ihntxzggz_ry3items> result;   // null before the first search
  rtl::ComPtr<host::Ihntxzggz_ry3list> persons;
};

std::unique_ptr<controls::TStringListW> SearchRetirees(host::IhntxzggzIntf& wages, RetireeSearchState& state,
                                                       const std::string& typed, bool byName);

// A new condition naming the person (name, document type and number).
rtl::ComPtr<host::Ihntxzggz_qc> RetireePersonCondition(host::IhntxzggzIntf& wages, host::Ihntxzggz_ry3item& person);

// The person's wage lines from the last search (none before one).
rtl::ComPtr<host::Ihntxzggz_items> RetireeLinesOfPerson(host::IhntxzggzIntf& wages, const RetireeSearchState& state,
                                                         host::Ihntxzggz_ry3item& person);

}  // namespace velquor
