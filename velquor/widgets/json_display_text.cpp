/*
 * Reads one member of a JSON element as text, testing its type before get, which throws for a
 * number or null.
 */
#include "velquor/widgets/json_display_text.h"

#include <nlohmann/json.hpp>

namespace velquor {

std::string JsonDisplayText(const nlohmann::json& element, const std::string& displayMember) {
  if (!element.is_object()) return {};
  const auto found = element.find(displayMember);
  return found != element.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace velquor
