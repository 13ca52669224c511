#pragma once
// A company handed over as base64 of its JSON.

#include <string>

#include "common/kjywr_entity_json.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace ostrane {

// The company the text encodes; an empty entity when it is not base64 of a JSON object.
inline common::TKjywrEntity DecodedEntity(const std::string& base64) {
  common::TKjywrEntity entity;
  const nlohmann::json object = rtl::ParseJsonOrDiscarded(rtl::Base64Decode(base64).value_or(""));
  if (object.is_object()) common::JsonToKjywrEntity(entity, object);
  return entity;
}

}  // namespace ostrane
