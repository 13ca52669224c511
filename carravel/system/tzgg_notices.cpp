/*
 * Builds the request for new notices and turns the reply's list into notice records. Malformed
 * data is reported as false, not raised, and notices are appended, so a list that already holds
 * some keeps them.
 */
#include "carravel/system/tzgg_notices.h"

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace carravel {

std::string NoticeRequestBody(const std::string& djxh, const std::string& newestFbgxsj, const std::string& appCode) {
  // nlohmann::json sorts object members by name, which gives the body its fixed order.
  return nlohmann::json{{"djxh", djxh}, {"fbgxsj", newestFbgxsj}, {"qqkhdlx", rtl::SameText(appCode, "M7") ? "0" : "1"}}
      .dump();
}

bool ReadNotices(const std::string& data, common::TTzggEntities& notices) {
  nlohmann::json reply;
  try {
    reply = rtl::ParseJson(data);
  } catch (const std::exception&) {
    return false;
  }
  if (!reply.is_object()) return false;
  auto list = reply.find("tzggxxList");
  if (list == reply.end() || !list->is_array()) return false;
  for (const nlohmann::json& element : *list) {
    common::TTzggEntity notice;
    notice.xxId = rtl::JsonMemberText(element, "id");
    notice.bt = rtl::JsonMemberText(element, "bt");
    notice.lx = rtl::JsonMemberText(element, "lx");
    notice.nr = rtl::JsonMemberText(element, "nr");
    notice.yxqq = rtl::JsonMemberText(element, "yxqq");
    notice.yxqz = rtl::JsonMemberText(element, "yxqz");
    notice.fbgxsj = rtl::JsonMemberText(element, "fbgxsj");
    // Text that does not read as an integer becomes 0.
    notice.djs = rtl::StrToIntDef(rtl::JsonMemberText(element, "djs"), 0);
    notice.sftc = rtl::StrToIntDef(rtl::JsonMemberText(element, "sftc"), 0);
    notice.yxbz = rtl::JsonMemberText(element, "yxbz");
    // Not taken from the reply: a notice just received starts with 0.
    notice.sfyd = 0;
    notices.push_back(std::move(notice));
  }
  return true;
}

}  // namespace carravel
