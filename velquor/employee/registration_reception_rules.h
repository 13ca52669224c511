#pragma once
// The registration reception query's rules that hold no control: the check and the condition of a search,
// the filters of the downloaded packages, and the export's split of the progress scale.

#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "host/object_factory_containers_intf.h"

namespace velquor {

// The query fields as the view read them: dates "yyyy-mm-dd" or "" for an empty edit, codes "" for none.
struct ReceptionQueryInput {
  bool batch = true;
  std::string cssjq, cssjz, jbsjq, jbsjz;
  std::string sjcslx, clzt;
  std::string xm, zjlx, zjhm;  // trimmed; single mode
  std::string sbjbjgDm;        // batch mode
};

// The warning that refuses the search, "" when it may run; the condition is then filled.
std::string CheckReceptionQuery(const ReceptionQueryInput& input, nlohmann::json& condition);

// The basic-information rows of a package that are taken: of the company's registrations (or of none at
// all, "_"), each id once across the query (ids holds those taken, the host's set that the view keeps for
// the query). The rows taken are moved out of rows.
nlohmann::json FilterJcxx(nlohmann::json rows, const std::unordered_set<std::string>& keys, host::IStringSet& ids);
// The insurance rows of the company's registrations, moved out of rows.
nlohmann::json FilterCbxx(nlohmann::json rows, const std::unordered_set<std::string>& keys);

// The end of the basic-information phase on the 0-100 scale, in proportion to the two counts.
int BasicPhaseEnd(int basicCount, int insuranceCount);

}  // namespace velquor
