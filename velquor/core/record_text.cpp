/*
 * Reads single members of JSON records as text, integer or floating-point number, whatever type
 * they turn out to have. The keyed readers check that the record is an object before they look the
 * member up. AppendValueText holds the one rule for text, which RecordText, AppendRecordText and
 * AssignValueText share.
 */
#include "velquor/core/record_text.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rtl/number_text.h"

namespace velquor {

std::string RecordText(const nlohmann::json& record, const char* key) {
  std::string text;
  AppendRecordText(record, key, text);
  return text;
}

namespace {

// The name's length is taken once, not again at every node of the object's tree: filters read members
// of 100,000 records.
nlohmann::json::const_iterator FindMember(const nlohmann::json& record, const char* key) {
  return record.find(std::string_view(key));
}

void AppendValueText(const nlohmann::json& value, std::string& out) {
  // Null, Boolean, array and object values match neither test and add nothing.
  if (value.is_string()) out += value.get_ref<const std::string&>();
  if (value.is_number()) out += value.dump();
}

}  // namespace

void AppendRecordText(const nlohmann::json& record, const char* key, std::string& out) {
  if (!record.is_object()) return;
  auto found = FindMember(record, key);
  if (found != record.end()) AppendValueText(*found, out);
}

void AssignValueText(const nlohmann::json& value, std::string& out) {
  out.clear();
  AppendValueText(value, out);
}

int32_t RecordInt(const nlohmann::json& record, const char* key, int32_t fallback) {
  if (!record.is_object()) return fallback;
  auto found = FindMember(record, key);
  if (found == record.end()) return fallback;
  if (found->is_number_integer()) return found->get<int32_t>();
  if (!found->is_string()) return fallback;
  const std::string text = found->get<std::string>();
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be read: "42" gives 42, while "42a" stops before the end and " 42" fails
  // at the space, so both give the fallback. A number too large for 32 bits does too.
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

std::optional<double> RecordNumber(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return std::nullopt;
  auto found = FindMember(record, key);
  if (found == record.end()) return std::nullopt;
  if (found->is_number()) return found->get<double>();
  double value = 0;
  if (found->is_string() && rtl::TryStrToFloat(found->get_ref<const std::string&>(), value)) return value;
  // An empty result keeps an unreadable member apart from a real 0.
  return std::nullopt;
}

}  // namespace velquor
