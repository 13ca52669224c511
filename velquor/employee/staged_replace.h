#pragma once
// Replacing a staged registration: the manager removes the old record and stores the changed one. When
// the store fails the old record is stored back, so that nothing staged is lost, and the warning says so.

#include <nlohmann/json_fwd.hpp>

namespace velquor {

inline constexpr char kOldRecordKept[] = "，原记录已保留。";
inline constexpr char kOldRecordLost[] = "，原记录未能恢复。";

// True when the changed record is stored; otherwise a warning "保存失败：" + the manager's text.
bool ReplaceStagedRecord(const nlohmann::json& staged, const nlohmann::json& changed);

}  // namespace velquor
