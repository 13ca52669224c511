#include "rtl/json_parse.h"

#include <nlohmann/json.hpp>

#include "rtl/exception.h"

namespace rtl {

namespace {

struct NestedTooDeep {};

// Whether the text opens more than kMaxJsonDepth arrays and objects inside each other, counted outside
// strings. Counted apart from the parse: the library's parse with a callback searches the enclosing
// array at every object's end, which is quadratic in a long array of objects.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

template <class Json>
Json Parse(std::string_view text, bool allowExceptions) {
  if (NestsTooDeep(text)) throw NestedTooDeep{};
  return Json::parse(text, nullptr, allowExceptions);
}

}  // namespace

template <class Json>
Json ParseJson(std::string_view text) {
  try {
    return Parse<Json>(text, true);
  } catch (const typename Json::parse_error& error) {
    throw EConvertError("JSON parse error " + std::to_string(error.id) + " at byte " + std::to_string(error.byte));
  } catch (const NestedTooDeep&) {
    throw EConvertError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
}

template <class Json>
Json ParseJsonOrDiscarded(std::string_view text) {
  try {
    return Parse<Json>(text, false);
  } catch (const NestedTooDeep&) {
    return Json(Json::value_t::discarded);
  }
}

template nlohmann::json ParseJson<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view);
template nlohmann::json ParseJsonOrDiscarded<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);

}  // namespace rtl
