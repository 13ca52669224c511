// The gateway's date and time: from the last reply's "Date:" header, or asked with task "0113", whose
// answer also decides the server date that the views use for the day.
#include <exception>
#include <sstream>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/common_utils.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "common/log.h"
#include "common/text_to_date_time.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// The plug-in's server-date cache: the server's date and the local date it was fetched on.
struct ServerDateCache {
  std::string serverDate;
  std::string fetchDate;
};

ServerDateCache& Cache() {
  static ServerDateCache cache;
  return cache;
}

std::string DateText(rtl::TDateTime value) { return rtl::FormatDateTime("yyyy-mm-dd", value); }

std::string Today() { return DateText(rtl::Now()); }

// Receive and handling dates agree, or one agrees with today: that one; else today.
std::string ServerDateOf(const std::string& r, const std::string& d, const std::string& t) {
  if (r == d || r == t) return r;
  if (d == t) return d;
  return t;
}

}  // namespace

bool TKjywrServiceImpl::getServertime(double& dateTime) {
  try {
    const std::string headers = GetINetCommIntf()->GetResponseHeaders();
    common::LogInfo(headers);
    std::istringstream lines(headers);
    for (std::string line; std::getline(lines, line);) {
      const auto at = line.find("Date:");
      if (at == std::string::npos) continue;
      std::string date = line.substr(at + 5);
      if (!date.empty() && date.back() == '\r') date.pop_back();
      common::LogInfo(date);
      dateTime = TCommonUtils::ParseHttpDate(date);
      return true;
    }
  } catch (const std::exception& e) {
    common::LogInfo(std::string("TKjywrServiceImpl.getServertime异常:") + e.what());
  }
  return false;
}

bool TKjywrServiceImpl::getJsXjServertime(double& received, double& handled) {
  KjywrTraced traced("getJsXjServertime");
  ServerDateCache& cache = Cache();
  cache.serverDate = Today();
  try {
    KjywrPost post = PostKjywrCall(
        KjywrCall{.taskId = "0113", .body = {{"khdTime", rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", rtl::Now())}}});
    if (!post.AnsweredLater()) {
      common::LogError("[TKjywrServiceImpl.getJsXjServertime]请求失败:" + post.transportError);
      return false;
    }
    const nlohmann::json data = rtl::ParseJson(post.request->GetReplyData());
    received = common::TextToDateTime(rtl::JsonMemberText(data, "recTime"));
    handled = common::TextToDateTime(rtl::JsonMemberText(data, "dealTime"));
    cache.fetchDate = Today();
    cache.serverDate = ServerDateOf(DateText(received), DateText(handled), cache.fetchDate);
    return true;
  } catch (const std::exception& e) {
    LogKjywrFault("getJsXjServertime", e);
  }
  return false;
}

void TKjywrServiceImpl::getServerDate(bool force, std::string& date) {
  const ServerDateCache& cache = Cache();
  if (force || cache.serverDate.empty() || Today() != cache.fetchDate) {
    double received = 0;
    double handled = 0;
    getJsXjServertime(received, handled);
  }
  date = cache.serverDate;
}

}  // namespace carravel
