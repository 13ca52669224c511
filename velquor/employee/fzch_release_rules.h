#pragma once
// The abnormal-household release's rules: which applications still await approval, and what the unit may
// do next (submit a new application, fetch approval results) with the message the view then shows.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr char kNormalPayer[] = "03";
inline constexpr char kNoReleaseWork[] = "该社保户无非正常户数据和解除记录信息，无需办理非正常户业务。";
inline constexpr char kAlreadyReleased[] = "该社保户已解除非正常户，无需办理非正常户业务，可查看解除记录。";

// "spjg" empty with a document number, or "尚未受理", "尚未审批" or "受理" (letter case ignored).
bool ReleasePending(const nlohmann::json& record);
// The release view shows only "03", "05" and "07" as texts; "" for another code.
std::string ReleasePayerStatusName(const std::string& code);

struct ReleaseActions {
  bool maySubmit = false;
  bool mayFetch = false;
  std::string message;  // "" for none
};

// After a load: status is the registration's "jfrztDm"; messages allowed on the first load; noRecordMessage
// allowed on the first load and a requested fetch; mayFetch as it was before the load.
ReleaseActions DecideReleaseActions(const std::string& status, const nlohmann::json& records, bool messages,
                                    bool noRecordMessage, bool mayFetch);

}  // namespace velquor
