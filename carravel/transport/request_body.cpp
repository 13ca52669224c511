/*
 * Holds the members in one of two JSON objects, chosen by the layout at creation; the other stays
 * null. The serial number and the text therefore have to go through the same layout test, or they
 * would touch the empty object.
 */
#include "carravel/transport/request_body.h"

#include "carravel/transport/serial_key.h"

namespace carravel {

namespace {

std::string WithBlankAfterColon(const nlohmann::ordered_json& members) {
  std::string text = "{";
  for (const auto& member : members.items()) {
    if (text.size() > 1) text += ",";
    // Only the outer members get the blank, since a nested value is dumped compact: {"a":{"b":1}}
    // becomes {"a": {"b":1}}.
    text += nlohmann::ordered_json(member.key()).dump() + ": " + member.value().dump();
  }
  return text + "}";
}

}  // namespace

RequestBody RequestBody::Sorted(nlohmann::json members) {
  return RequestBody(Layout::Sorted, std::move(members), nullptr);
}

RequestBody RequestBody::InOrder(nlohmann::ordered_json members, BodyBlanks blanks) {
  const Layout layout = blanks == BodyBlanks::AfterColon ? Layout::InOrderBlankAfterColon : Layout::InOrder;
  return RequestBody(layout, nullptr, std::move(members));
}

void RequestBody::SetSerialNo(const std::string& serialNo) {
  if (layout_ == Layout::Sorted) {
    sorted_[kSerialKey] = serialNo;
  } else {
    ordered_[kSerialKey] = serialNo;
  }
}

std::string RequestBody::Text() const {
  switch (layout_) {
    case Layout::Sorted:
      return sorted_.dump();
    case Layout::InOrder:
      return ordered_.dump();
    case Layout::InOrderBlankAfterColon:
      return WithBlankAfterColon(ordered_);
  }
  return {};
}

}  // namespace carravel
