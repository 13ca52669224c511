/*
 * Collects the person key of each row or by-type person into a JSON array, in list order, with
 * duplicates kept and "[]" for an empty list.
 */
#include "host/scripted/wage_person_ids.h"

namespace host {

nlohmann::json PersonIds(const std::vector<WageRow>& rows) {
  nlohmann::json ids = nlohmann::json::array();
  for (const WageRow& row : rows) ids.push_back(row.personId);
  return ids;
}

nlohmann::json PersonIds(const std::vector<WageTypePerson>& persons) {
  nlohmann::json ids = nlohmann::json::array();
  for (const WageTypePerson& person : persons) ids.push_back(person.person.personId);
  return ids;
}

}  // namespace host
