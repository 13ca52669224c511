#pragma once
// The JSON body of a post as the gateway reads it: tasks post UTF-8 or the local code page (GBK).

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace gateway {

// The body as JSON; a discarded value when it is no JSON in either encoding.
nlohmann::json PostBodyJson(const std::string& plainBody);

// The text of the body's member name (UTF-8); nullopt when the body is no JSON object or the member is
// missing or no text.
std::optional<std::string> PostBodyText(const std::string& plainBody, const std::string& name);

}  // namespace gateway
