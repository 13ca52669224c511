/*
 * Falls back in two ways: 100 when the member is absent, 0 when it is present but neither integer
 * nor number text.
 */
#include "ostrane/identity/sms_sends_left.h"

#include "rtl/number_text.h"

namespace ostrane {

int SendsLeft(const nlohmann::json& reply) {
  if (!reply.is_object()) return 100;
  auto found = reply.find("sycs");
  if (found == reply.end()) return 100;
  if (found->is_number_integer()) return found->get<int>();
  if (found->is_string()) return rtl::StrToIntDef(found->get<std::string>(), 0);
  return 0;
}

}  // namespace ostrane
