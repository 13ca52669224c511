/*
 * Turns the variant passed to and from late-bound members into an integer or a text by testing
 * which alternative it holds.
 */
#include "ole/ole_value.h"

#include <charconv>

#include "ole/ole_error.h"

namespace ole {

int32_t ToInt(const OleValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // The whole text must be one number: "71" gives 71, while "71x" leaves a rest, "" has no
    // digits and a value beyond 32 bits sets error, so these reach the throw.
    if (error == std::errc() && end == text->data() + text->size() && !text->empty()) return number;
  }
  throw EOleError("Could not convert variant to an integer");
}

std::string ToText(const OleValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return "";
}

}  // namespace ole
