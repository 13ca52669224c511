#pragma once
// An employee result row carried in the "item" parameter from the employees' view to their insurance
// types: the Base64 of its JSON text in GBK, as the host's parameter strings take 8-bit text.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

std::string EncodeResultItem(const nlohmann::json& row);
// The row; an empty object when the text is not Base64 of a GBK JSON object.
nlohmann::json DecodeResultItem(const std::string& text);

}  // namespace velquor
