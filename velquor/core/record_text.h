#pragma once
// Reading members of registration records, which come from outside components: a missing, null or
// mistyped member reads as empty, never raises.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// A text member; numbers as JSON writes them; "" when absent, null or of another type.
std::string RecordText(const nlohmann::json& record, const char* key);
// The same text appended to out, for loops over many records that reuse one buffer.
void AppendRecordText(const nlohmann::json& record, const char* key, std::string& out);
// A member's value read the same way into out, replacing its text but keeping its buffer (for records
// refilled from one answer after another).
void AssignValueText(const nlohmann::json& value, std::string& out);
// An integer member, also from a text of digits; fallback when absent or unreadable.
int32_t RecordInt(const nlohmann::json& record, const char* key, int32_t fallback = 0);
// A number member, also from a text that reads as a number; none when absent or unreadable.
std::optional<double> RecordNumber(const nlohmann::json& record, const char* key);

}  // namespace velquor
