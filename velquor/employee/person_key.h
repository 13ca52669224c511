#pragma once
// The person key of a registration: one person within a tax office, as the import, the employee index
// and the staged-registration index all name it (name, document type, normalized number, country).

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// xm + "_" + zjlxDm + "_" + the number normalized for its type + "_" + sjgghdqDm (host/person_key.h).
std::string PersonKey(const nlohmann::json& record);
// The same of the four texts.
std::string PersonKey(const std::string& xm, const std::string& zjlxDm, const std::string& zjhm,
                      const std::string& sjgghdqDm);

}  // namespace velquor
