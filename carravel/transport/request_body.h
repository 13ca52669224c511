#pragma once
// The one builder of a request body's JSON text. Its layout is stated where the body is made: compact in
// the JSON library's order (ascending member names), or the members in the order given, compact or with one
// blank after each colon. Names and values are always written by the JSON library (non-ASCII as it is).

#include <string>

#include <nlohmann/json.hpp>

namespace carravel {

// The blanks of a body whose members keep their order.
enum class BodyBlanks {
  None,        // compact
  AfterColon,  // "{" + each "\"name\": value" joined by "," + "}": no blank after the commas
};

class RequestBody {
public:
  // Compact, members in ascending order of their names.
  static RequestBody Sorted(nlohmann::json members);
  // Members in the order given, with the given blanks.
  static RequestBody InOrder(nlohmann::ordered_json members, BodyBlanks blanks);

  // Sets the serial number "yblsh": in its place when the body holds it already, else where the layout
  // puts a new member (by its name when sorted, last when in order).
  void SetSerialNo(const std::string& serialNo);

  std::string Text() const;

private:
  enum class Layout { Sorted, InOrder, InOrderBlankAfterColon };
  RequestBody(Layout layout, nlohmann::json sorted, nlohmann::ordered_json ordered)
      : layout_(layout), sorted_(std::move(sorted)), ordered_(std::move(ordered)) {}

  Layout layout_;
  nlohmann::json sorted_;           // the members when sorted
  nlohmann::ordered_json ordered_;  // the members when in order
};

}  // namespace carravel
