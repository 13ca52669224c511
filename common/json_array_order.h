#pragma once
// Ordering the rows of a JSON result array by some of their fields. The key of a row is the concatenation
// of its members named by the fields, in order: a text as it is, a number or Boolean as its JSON text, a
// missing member as "". The two sorts are not stable: rows with equal keys end where the sort leaves them.
// A null value is an empty result and stays as it is; any other value that is not an array raises
// rtl::EConvertError.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace common {

// Sorts by the key compared without regard to the case of ASCII letters; a null member reads "null".
// Each row is compared with every later row and the two are swapped when out of order.
void SortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending);

// Sorts by the key compared byte by byte; a member "null" (in any case, or a JSON null) reads "".
// Quicksort around the middle row's key.
void QuickSortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending);

// Brings rows with the same key (as for QuickSortJsonArray, ignoring the case of ASCII letters) together
// behind the first of them; groups keep the order of their first rows.
void GroupJsonArray(nlohmann::json& array, const std::vector<std::string>& fields);

}  // namespace common
