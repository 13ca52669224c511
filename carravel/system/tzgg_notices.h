#pragma once
// The notices exchange of task "0028": the request body and the notices of the reply data.

#include <string>

#include "common/intf/tzgg_intf.h"

namespace carravel {

inline constexpr char kNoticeTask[] = "0028";

// {"djxh", "fbgxsj" (the newest stored notice's, "" when none), "qqkhdlx" ("0" for the application
// "M7", else "1")}, compact, names in order.
std::string NoticeRequestBody(const std::string& djxh, const std::string& newestFbgxsj, const std::string& appCode);

// The notices of "tzggxxList"; false when the data is no JSON object or has no such array.
bool ReadNotices(const std::string& data, common::TTzggEntities& notices);

}  // namespace carravel
