// The levy-period operations of the system-configuration service (task "0235").

#include <exception>

#include "carravel/core/gateway_request.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/zqkz_control.h"
#include "common/log.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"

namespace carravel {

// Sends task 0235 with djxh and data as its JSON body and adds the reply's records to the caller's
// table. A null table, a failed post and a std::exception from posting, parsing or adding all end
// in false with a text in error_, which is emptied on entry.
bool TSyspzxxImpl::cxZqkzpzxx(const std::string& data, const std::string& djxh, common::TZqkzHashTable* table) {
  error_->SetMessage("");
  if (table == nullptr) {
    error_->SetMessage("AHashTable为null");
    return false;
  }
  try {
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostChecked(
        {.taskId = "0235", .body = nlohmann::json{{"djxh", djxh}, {"data", data}}.dump()}, &ReplySucceeded, failure);
    if (request == nullptr) {
      error_->SetMessage(failure);
      return false;
    }
    // The reply is parsed before AddZqkzRecords is entered, so a parse that throws leaves the
    // table as it was.
    AddZqkzRecords(*table, rtl::ParseJson(request->GetReplyData()));
    return true;
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.cxZqkzpzxx]异常：" + std::string(e.what()));
    error_->SetMessage(e.what());
    return false;
  }
}

// Hands the check today's day of the month; year and month are decoded because DecodeDate fills
// all three. The unnamed string parameter has no effect.
int32_t TSyspzxxImpl::CheckZqkz(common::TZqkzHashTable* table, const nlohmann::json& agencies,
                                const std::string& code, const std::string&, std::string& start, std::string& end) {
  int year = 0, month = 0, day = 0;
  rtl::DecodeDate(rtl::Now(), year, month, day);
  std::string error;
  const int32_t result = CheckZqkzTable(table, agencies, code, day, start, end, error);
  if (!error.empty()) error_->SetMessage(error);
  return result;
}

}  // namespace carravel
