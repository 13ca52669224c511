#pragma once
// Checks of scenario members' types for the scripted components: a member of the wrong type raises
// rtl::Exception naming the member's path ("hdsbMgr.items[2]") and the type it must have.

#include <string>

#include <nlohmann/json.hpp>

namespace host {

void RequireObject(const nlohmann::json& value, const std::string& path);
void RequireArray(const nlohmann::json& value, const std::string& path);
// Every element an object.
void RequireArrayOfObjects(const nlohmann::json& value, const std::string& path);
// member[name], when present, kept as it is after the check that it is an array of objects.
void LoadArrayOfObjects(const nlohmann::json& member, const std::string& memberPath, const char* name,
                        nlohmann::json& kept);

// A row member as a number: a JSON number, or a text read without regard to the locale ("1,234.50" is
// not a number); 0 when absent, empty or not numeric.
double RowNumber(const nlohmann::json& row, const char* member);
// A row member as a flag: true, a non-zero number, "Y"/"y"/"1"/"true".
bool RowFlag(const nlohmann::json& row, const char* member);

}  // namespace host
