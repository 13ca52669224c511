/*
 * Filters, checks and masks mobile numbers, and reads the remaining SMS count from a reply that
 * may carry it as an integer or as text.
 */
#include "ostrane/core/mobile_number.h"

#include <nlohmann/json.hpp>

#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace ostrane {

std::string DigitsOnly(const std::string& text) {
  std::string digits;
  for (char c : rtl::Trim(text)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// Tests only length and first character, so it relies on input from DigitsOnly.
bool IsValidMobile(const std::string& digits) { return digits.size() == 11 && digits[0] == '1'; }

std::string MaskedMobile(const std::string& mobile) {
  if (mobile.size() < 8) return "****";
  return mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4);
}

int SmsSendsLeft(const nlohmann::json& reply) {
  if (!reply.is_object()) return 100;
  auto found = reply.find("sycs");
  if (found == reply.end()) return 100;
  if (found->is_number_integer()) return found->get<int>();
  // Text that is not a number counts as 0 left, unlike a missing "sycs".
  if (found->is_string()) return rtl::StrToIntDef(found->get<std::string>(), 0);
  return 0;
}

}  // namespace ostrane
