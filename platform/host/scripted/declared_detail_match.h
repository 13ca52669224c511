#pragma once
// The receipt matching of the scripted declaration components: the operation's step holds the declared
// details in its out value "details"; a receipt line matches the first detail with the same "yzpzxh"
// and "hzmxxh", and takes that detail's tzqjfjs, bctdse, syktdje, rkrq, zgswskfjDm and sbh when it has
// them. A late-fee line ("skzlDm" "20"), a failing step or no such detail answers false and leaves the
// line as it is.

#include <string>

#include <nlohmann/json.hpp>

#include "host/scripted/scripted_operations.h"

namespace host {

bool MatchDeclaredDetail(ScriptedOperations& script, const std::string& operation, nlohmann::json& line);

}  // namespace host
