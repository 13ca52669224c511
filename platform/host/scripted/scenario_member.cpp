/*
 * Checks the types of scenario members and reads row members leniently. The Require functions
 * throw with the member's path, while RowNumber and RowFlag never reject a row for a wrong type
 * and fall back to 0 or false.
 */
#include "host/scripted/scenario_member.h"

#include <charconv>

#include "rtl/exception.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

[[noreturn]] void WrongType(const std::string& path, const char* wanted) {
  throw rtl::Exception("Scenario member \"" + path + "\" must be " + wanted);
}

}  // namespace

void RequireObject(const nlohmann::json& value, const std::string& path) {
  if (!value.is_object()) WrongType(path, "an object");
}

void RequireArray(const nlohmann::json& value, const std::string& path) {
  if (!value.is_array()) WrongType(path, "an array");
}

void RequireArrayOfObjects(const nlohmann::json& value, const std::string& path) {
  RequireArray(value, path);
  // The zero-based index goes into the path, so a bad second element of "a.items" is reported as
  // "a.items[1]".
  for (size_t index = 0; index < value.size(); ++index) {
    RequireObject(value[index], path + "[" + std::to_string(index) + "]");
  }
}

// An absent member leaves kept untouched, and so does a failed check, since that throws before the
// assignment.
void LoadArrayOfObjects(const nlohmann::json& member, const std::string& memberPath, const char* name,
                        nlohmann::json& kept) {
  auto found = member.find(name);
  if (found == member.end()) return;
  RequireArrayOfObjects(*found, memberPath + "." + name);
  kept = *found;
}


double RowNumber(const nlohmann::json& row, const char* member) {
  auto found = row.find(member);
  if (found == row.end()) return 0;
  if (found->is_number()) return found->get<double>();
  if (!found->is_string()) return 0;
  const std::string& text = found->get_ref<const std::string&>();
  double value = 0;
  // The whole text must be consumed: "12.5" gives 12.5, but "12.5x" and " 12" give 0.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool RowFlag(const nlohmann::json& row, const char* member) {
  auto found = row.find(member);
  if (found == row.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  if (found->is_number()) return found->get<double>() != 0;
  // Other texts are compared exactly, so "True" and "yes" count as false.
  std::string text = rtl::JsonMemberText(row, member);
  return text == "Y" || text == "y" || text == "1" || text == "true";
}

}  // namespace host
