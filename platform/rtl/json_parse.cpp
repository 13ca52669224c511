#include "rtl/json_parse.h"

#include <nlohmann/json.hpp>

#include "rtl/exception.h"

namespace rtl {

namespace {

struct NestedTooDeep {};

// The library reads nesting without recursion and hands each opening its depth (0 for the outermost).
template <class Json>
Json Parse(std::string_view text, bool allowExceptions) {
  const typename Json::parser_callback_t refuseDeep = [](int depth, typename Json::parse_event_t event, Json&) {
    const bool opening = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opening && depth >= kMaxJsonDepth) throw NestedTooDeep{};
    return true;
  };
  return Json::parse(text, refuseDeep, allowExceptions);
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
