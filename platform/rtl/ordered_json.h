#pragma once
// A JSON value handed over to an interface that keeps its members in order (nlohmann::ordered_json): the
// members come in the order the value holds them (ascending names), and strings, keys and elements are
// moved rather than copied, since such a hand-over is often thousands of records.

#include <nlohmann/json.hpp>

namespace rtl {

nlohmann::ordered_json ToOrderedJson(nlohmann::json&& value);

}  // namespace rtl
