/*
 * Reads states, kinds and flags out of an application object whose numbers may be JSON integers or
 * texts of digits. IntegerOf accepts both forms, and StateOf and KindOf decide what an unusable
 * value becomes.
 */
#include "host/refund_store/refund_row.h"
#include "rtl/json_member_text.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace host {

namespace {

std::optional<int32_t> DigitsValue(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "03" gives 3, while "3a" stops early and is refused. A
  // minus sign would parse, so it is refused separately.
  if (text.empty() || error != std::errc() || stop != end || text.front() == '-') return std::nullopt;
  return value;
}

std::optional<int32_t> IntegerOf(const nlohmann::json& row, const char* key) {
  auto member = row.find(key);
  if (member == row.end()) return std::nullopt;
  if (member->is_number_integer()) {
    // Read as 64 bits first, so that 4294967296 is refused and not cut down to 0.
    const int64_t value = member->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
  }
  if (member->is_string()) return DigitsValue(member->get<std::string>());
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> StateOf(const nlohmann::json& row, const char* key, int32_t highest) {
  if (!row.is_object()) return std::nullopt;
  std::optional<int32_t> value = IntegerOf(row, key);
  if (!value || *value < 0 || *value > highest) return std::nullopt;
  return value;
}


int32_t KindOf(const nlohmann::json& row) {
  if (!row.is_object()) return 0;
  return IntegerOf(row, "tflx").value_or(0);
}

bool IsWorkflowApplication(const nlohmann::json& row) {
  const std::string flag = rtl::JsonStringMember(row, "isProce");
  return flag == "Y" || flag == "y";
}

}  // namespace host
