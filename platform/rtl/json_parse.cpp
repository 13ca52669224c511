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

// Reads a text only to learn where the library stops reading it and why: every value is passed over.
template <class Json>
class ErrorPlace : public nlohmann::json_sax<Json> {
public:
  using Number = typename Json::number_integer_t;
  using Unsigned = typename Json::number_unsigned_t;
  using Float = typename Json::number_float_t;
  using String = typename Json::string_t;
  using Binary = typename Json::binary_t;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(Number) override { return true; }
  bool number_unsigned(Unsigned) override { return true; }
  bool number_float(Float, const String&) override { return true; }
  bool string(String&) override { return true; }
  bool binary(Binary&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(String&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    id = error.id;
    byte = position;
    return false;
  }

  int id = 0;
  std::size_t byte = 0;
};

// "JSON parse error <id> at byte <n>": the library's error number and where it stopped, not its message,
// which quotes the text.
std::string ErrorText(int id, std::size_t byte) {
  return "JSON parse error " + std::to_string(id) + " at byte " + std::to_string(byte);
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
    throw EConvertError(ErrorText(error.id, error.byte));
  } catch (const typename Json::exception& error) {
    // A number too large, say: the library's error carries no place, a second read finds it.
    ErrorPlace<Json> place;
    Json::sax_parse(text, &place);
    throw EConvertError(ErrorText(error.id, place.byte));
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
