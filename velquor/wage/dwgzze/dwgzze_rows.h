#pragma once
// The rules of the unit-total-wage working list: change kinds ("czlx": 0 stored, 1 added, 2 voided,
// 3 modified), the overlap of validity spans ("yyyy-mm" texts compared as texts, so spans of one agency
// and unit number conflict when they share a month; voided rows never conflict), the links each kind
// offers, and the rows a submission sends.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/currency.h"

namespace velquor::dwgzze {

enum ChangeKind : int { kStored = 0, kAdded = 1, kVoided = 2, kModified = 3 };

// A copy through the row's JSON text, sharing nothing with the original.
nlohmann::json DeepCopy(const nlohmann::json& value);
// A code member of a row ("czlx", "sbjg", "zt": a number or a numeric text); 0 when absent or no number.
int CodeOf(const nlohmann::json& row, const char* key);
// The row's "czlx"; 0 (stored) also for a code outside 1..3.
int ChangeKindOf(const nlohmann::json& row);
bool IsChangedRow(const nlohmann::json& row);
// True when the list is an array holding a changed row.
bool HaveEditing(const nlohmann::json& list);

// The position of the first element of the list that the edited row's span conflicts with; -1 when none.
// An element is passed over when voided, when it is the edited row itself (the edited row is not a
// stored unchanged row or has an id, and the ids agree), or when its agency, unit number or span differs.
int FirstConflict(const nlohmann::json& list, const nlohmann::json& edited);
// Restoring the stored row: the 1-based number of the first element of the list it would overlap (voided
// elements and the row's own id passed over); 0 when none.
int RestoreConflictNumber(const nlohmann::json& list, const nlohmann::json& stored);

// The two link texts of a row, by its change kind.
struct RowLinks {
  const char* first;
  const char* second;
};
RowLinks LinksOf(const nlohmann::json& row);

// The changed rows in list order, each given "xh" = its 0-based position among them (as text), in the
// list as well as in the answer.
nlohmann::json TakeChangedRows(nlohmann::json& list);

// The unit total wage of a row: a JSON number, or a text read as an amount ("," allowed). False for
// anything else, and for a text beyond the currency range.
bool TotalWageAmount(const nlohmann::json& value, common::Currency& amount);
// The amount as the grids show it ("1,234.50"); "" when it is no amount.
std::string TotalWageAmountText(const nlohmann::json& value);

}  // namespace velquor::dwgzze
