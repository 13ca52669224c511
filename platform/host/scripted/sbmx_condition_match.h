#pragma once
// Whether a declaration detail matches a detail condition (hdsb_dao_intf.h). The condition's values are
// compared as data, never read as patterns: the document number matches as a literal part of "zjhm",
// so "%" and "_" stand for themselves. A detail lacking a member that the condition filters on does not
// match.

#include <nlohmann/json_fwd.hpp>

namespace host {

bool SbmxMatches(const nlohmann::json& detail, const nlohmann::json& condition);

}  // namespace host
