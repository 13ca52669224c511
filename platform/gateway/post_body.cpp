/*
 * Reads a post's plain body as JSON, taking it as UTF-8 when its bytes are valid UTF-8 and as GBK
 * otherwise, and picks single text members out of it.
 */
#include "gateway/post_body.h"

#include <nlohmann/json.hpp>

#include "rtl/encoding.h"
#include "rtl/json_parse.h"

namespace gateway {

nlohmann::json PostBodyJson(const std::string& plainBody) {
  if (rtl::IsValidUtf8(plainBody)) return rtl::ParseJsonOrDiscarded(plainBody);
  try {
    // The conversion may throw; the catch turns that into the same discarded value that malformed
    // JSON gives, so callers have one failure to test.
    return rtl::ParseJsonOrDiscarded(rtl::GbkToUtf8(plainBody));
  } catch (const std::exception&) {
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

std::optional<std::string> PostBodyText(const std::string& plainBody, const std::string& name) {
  const nlohmann::json body = PostBodyJson(plainBody);
  if (!body.is_object()) return std::nullopt;
  auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace gateway
