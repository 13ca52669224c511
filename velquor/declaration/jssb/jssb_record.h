#pragma once
// Reading a settlement declaration record (its main object) as the two settlement views do.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// A JSON object with a whole-number "id".
bool IsJssbRecord(const nlohmann::json& record);
// "sbzt" as a whole number (a number or a text of one); -99 when it is neither.
int JssbState(const nlohmann::json& record);
// "jkzt" the same way.
int JssbPayState(const nlohmann::json& record);

}  // namespace velquor
