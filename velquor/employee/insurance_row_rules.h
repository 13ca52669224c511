#pragma once
// Rules over the insurance rows ("xzList") of one registration.

#include <nlohmann/json_fwd.hpp>

namespace velquor {

inline constexpr char kDuplicateTypesText[] = "存在重复登记的险种，请核对后重新提交。";
inline constexpr char kNothingInForceText[] = "该职工已不存在有效参保险种，需前往【减员】功能进行减员操作。";

// Two rows of one insurance type conflict unless one is stopped (czlx 3) and the other starts after
// the stopped one's last month (months compared as texts); two stopped rows never conflict.
bool HasOverlappingTypes(const nlohmann::json& rows);
// Every row stopped: nothing stays in force. False for no rows.
bool NothingLeftInForce(const nlohmann::json& rows);

}  // namespace velquor
