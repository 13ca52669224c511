#pragma once
// The settlement declarations a company keeps, as the settlement component holds them: whole records
// (main members and their "mxlb" details) in id order, and the initial details a download gives.
// Scenario data (member "jssbIntf"):
//   "records"  stored declarations, objects with a numeric "id" and their "mxlb" array
//   "initData" the details every download answers with, whatever the year and tax office
// Lists give the records without their details; conditions match "swjgdm", "jsnf" and "sbzt" as texts,
// an absent key matching any.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class JssbStore {
public:
  // Replaces what the member holds; rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);

  // page from 1; page or size below 1 gives all.
  nlohmann::json Query(const nlohmann::json& condition, int32_t page, int32_t size) const;
  int32_t Count(const nlohmann::json& condition) const;
  // False when no record has that id.
  bool Details(const std::string& id, nlohmann::json& details) const;
  // The distinct tax offices ({"swjgdm"}) in the order of first appearance; the years ({"jsnf"}) newest
  // first.
  nlohmann::json TaxOffices() const;
  nlohmann::json Years() const;
  // How many tax offices have a declaration of that year that stands (submitted, not refused or voided).
  int32_t OfficesDeclared(const std::string& year) const;
  const nlohmann::json& InitialDetails() const { return initData_; }
  // An "id" of -1 or none stores a new record under the next id (written back into main); another id
  // replaces that record, and fails when there is none.
  bool Save(nlohmann::json& main);
  // Removes the records of those ids; fails, removing nothing, when one is unknown.
  bool Delete(const std::vector<std::string>& ids);

private:
  std::vector<nlohmann::json> records_;
  nlohmann::json initData_ = nlohmann::json::array();
};

}  // namespace host
