/*
 * Reads the id and state members of a declaration record without throwing on missing or mistyped
 * ones. States may be numbers or digit texts, while the id must be a real JSON integer; both views
 * base their choices on these answers.
 */
#include "velquor/declaration/jssb/jssb_record.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace velquor {

namespace {

constexpr int kNoJssbState = -99;

int RecordWholeNumber(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return kNoJssbState;
  const auto found = record.find(key);
  if (found == record.end()) return kNoJssbState;
  if (found->is_number_integer()) return found->get<int>();
  if (!found->is_string()) return kNoJssbState;
  const std::string& text = found->get_ref<const std::string&>();
  int value = 0;
  // The whole text must be used up: "2" gives 2, while "", " 2", "2a" and a number too large for
  // int give kNoJssbState.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : kNoJssbState;
}

}  // namespace

bool IsJssbRecord(const nlohmann::json& record) {
  if (!record.is_object()) return false;
  const auto id = record.find("id");
  return id != record.end() && id->is_number_integer();
}

int JssbState(const nlohmann::json& record) { return RecordWholeNumber(record, "sbzt"); }

int JssbPayState(const nlohmann::json& record) { return RecordWholeNumber(record, "jkzt"); }

}  // namespace velquor
