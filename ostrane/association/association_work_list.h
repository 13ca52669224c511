#pragma once
// The registration manager's working list: one JSON row per unit number at one agency, stored rows and
// rows added from the unlinked-unit query or typed in, with the keys (dwbh + "_" + agency code) of the
// added rows and the unit numbers shown.

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_intf.h"
#include "ostrane/association/association_row_rules.h"

namespace common {
struct IDwjfwgldjDAORIntf;
}

namespace ostrane {

// The pack's current record as a stored row (DataState 0, fromDB true).
nlohmann::json StoredAssociationRow(common::IDwjfwgldjDAORIntf& pack);
// dwbh + "_" + agency code of a row (sbjbjg) or of a query item (sbjbjgDm).
std::string RowPairKey(const nlohmann::json& row);

class TAssociationWorkList {
public:
  // The add-rows step: query items become new rows unless their pair is listed already or, for query
  // results, stored locally. Typed-in pairs are first dropped from the keys, so that they come back.
  void AddRows(const nlohmann::json& items, int rrbj, const common::TKjywrEntity& company,
               const std::set<std::string>& storedPairs);
  // The stored rows the mode lists, in their order.
  void AppendStored(const std::vector<nlohmann::json>& stored, TGldjMode mode);
  // Every row of the unit number leaves the list.
  void RemoveUnit(const std::string& dwbh);
  // The rows sharing the group key of the row at index: new ones removed, stored ones marked 3; the row's
  // pair and number are forgotten.
  void DeleteGroupOf(size_t index);
  // Indexes of the rows not marked for deletion, in list order.
  std::vector<size_t> ShownIndexes() const;

  nlohmann::json rows = nlohmann::json::array();
  std::vector<std::string> keys;
  std::vector<std::string> numbers;
};

}  // namespace ostrane
