#pragma once
// A text member of a record, with "null" (any case) read as empty.

#include <string>

#include <nlohmann/json.hpp>

#include "rtl/strings.h"
#include "velquor/payment/payment_json.h"

namespace velquor {

inline std::string NonNullMemberText(const nlohmann::json& record, const char* key) {
  std::string text = MemberText(record, key);
  return rtl::SameText(text, "null") ? std::string() : text;
}

}  // namespace velquor
