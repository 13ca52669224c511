#pragma once
// The JSON form of a company record: 34 members named like the record's fields, "SFSSGS" a JSON integer
// and every other member a JSON string, written also when empty. The company list that the company
// service hands the views and the record that makes a company current are built this way.

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_intf.h"

namespace common {

// A new object with all 34 members. Its members come out in ascending order of their names, as every
// JSON object our services write; readers find them by name.
nlohmann::json KjywrEntityToJson(const TKjywrEntity& entity);

// Fills every field of the entity from the object: a text field from the string under its name, SFSSGS
// from the integer; a missing member, or one of another JSON type, gives "" or 0. Names are matched
// exactly ("djxh" is not DJXH). Anything but an object leaves the entity as it was.
void JsonToKjywrEntity(TKjywrEntity& entity, const nlohmann::json& object);

}  // namespace common
