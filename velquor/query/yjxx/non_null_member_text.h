#pragma once
// A text member of a record, with "null" (any case) read as empty.

#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

inline std::string NonNullMemberText(const nlohmann::json& record, const char* key) {
  std::string text = rtl::JsonMemberText(record, key);
  return rtl::SameText(text, "null") ? std::string() : text;
}

}  // namespace velquor
