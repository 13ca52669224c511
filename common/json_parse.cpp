/*
 * Rebuilds the library's parse error from its id and byte alone, leaving out what(), which would
 * carry the quoted input.
 */
#include "common/json_parse.h"

#include <nlohmann/json.hpp>

#include "rtl/exception.h"

namespace common {

nlohmann::json ParseJson(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw rtl::EConvertError("JSON parse error " + std::to_string(error.id) + " at byte " +
                             std::to_string(error.byte));
  }
}

}  // namespace common
