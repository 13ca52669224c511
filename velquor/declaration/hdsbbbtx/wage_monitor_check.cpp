// The support platform's all-employee contribution-wage monitor: asks whether employees of the ordinary
// tax-generated items still lack a declared contribution wage. Its own failures let the declaration pass.

#include <cstdio>
#include <exception>
#include <set>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "rtl/date_time.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/manager_polling.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// The check boils the declaration's items down to distinct keys, sends them to the platform in one
// request and polls with the returned serial until an answer, a failure or the last poll. The
// request id made at the start ties the request, its private values and the polls together. The
// result tells whether the declaration may go on. It is false only when the platform's answer
// blocks it or the user declines to continue; errors are logged and give true.
constexpr int kMonitorPolls = 120;
constexpr char kMonitorFailure[] = "调用支撑平台全员缴费工资申报监控接口失败：";

// "2024-02" gives "20240201".
std::string FirstDayDigits(const std::string& month) {
  std::string digits;
  for (char c : month) {
    if (c != '-') digits += c;
  }
  return digits + "01";
}

// "2024-02" gives "20240229"; a month that does not read as one gives its digits and "31".
std::string LastDayDigits(const std::string& month) {
  int year = 0, mon = 0;
  if (month.size() == 7 && std::sscanf(month.c_str(), "%4d-%2d", &year, &mon) == 2 && mon >= 1 && mon <= 12) {
    // Eight digits and the closing zero.
    char text[9];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, mon, rtl::DaysInAMonth(year, mon));
    return text;
  }
  std::string digits = FirstDayDigits(month);
  // Takes off the "01" that FirstDayDigits always adds, so there are at least two characters to
  // drop. "2024-13" ends up as "20241331".
  digits.resize(digits.size() - 2);
  return digits + "31";
}

nlohmann::json MonitorObject(host::IRcsbMx& item) {
  std::string zszm = ItemText(item, &host::IRcsbMx::GetZszmDm);
  // The code may arrive as the text "null", which is sent as empty. MonitorObjects does the same
  // for its key, so both agree on which items are alike.
  if (zszm == "null") zszm.clear();
  return {{"lymxId", nullptr},
          {"sbjbjgdm", ItemText(item, &host::IRcsbMx::GetSbjbjgDm)},
          {"dwsbbm", ItemText(item, &host::IRcsbMx::GetDwbh)},
          {"jflx", ItemText(item, &host::IRcsbMx::GetJhsx)},
          {"fkssqq", FirstDayDigits(ItemText(item, &host::IRcsbMx::GetSsqq))},
          {"fkssqz", LastDayDigits(ItemText(item, &host::IRcsbMx::GetSsqz))},
          {"xzlx", ItemText(item, &host::IRcsbMx::GetXzlxDm)},
          {"zsxm", ItemText(item, &host::IRcsbMx::GetZsxmDm)},
          {"zspm", ItemText(item, &host::IRcsbMx::GetZspmDm)},
          {"zszm", zszm},
          {"jfrs", nullptr},
          {"sbywxtbm", "32"}};
}

// One object per distinct key of the ordinary (payment type "00") tax-generated items.
nlohmann::json MonitorObjects(const host::RcsbMxGroups& groups) {
  nlohmann::json objects = nlohmann::json::array();
  std::set<std::string> keys;
  EveryGroupItem(groups, [&](host::IRcsbMx& item) {
    // Skipped items return true just as taken ones do, so the walk over the groups goes on to the
    // next item.
    if (ItemText(item, &host::IRcsbMx::GetSjly) != "01" || ItemText(item, &host::IRcsbMx::GetJhsx) != "00") return true;
    std::string zszm = ItemText(item, &host::IRcsbMx::GetZszmDm);
    if (zszm == "null") zszm.clear();
    // Joins the nine values that MonitorObject takes from an item. Items with equal keys would
    // give equal objects, so the first can stand for the rest; a field added there belongs in the
    // key too.
    const std::string key = ItemText(item, &host::IRcsbMx::GetDwbh) + ItemText(item, &host::IRcsbMx::GetSbjbjgDm) +
                            "_" + ItemText(item, &host::IRcsbMx::GetZsxmDm) + "_" +
                            ItemText(item, &host::IRcsbMx::GetZspmDm) + "_" + zszm + "_" +
                            ItemText(item, &host::IRcsbMx::GetXzlxDm) + "_" + ItemText(item, &host::IRcsbMx::GetSsqq) +
                            "_" + ItemText(item, &host::IRcsbMx::GetSsqz) + "_" + ItemText(item, &host::IRcsbMx::GetJhsx);
    if (keys.insert(key).second) objects.push_back(MonitorObject(item));
    return true;
  });
  return objects;
}

// The competent tax office cut to the area's level: 3 characters and 8 zeros for a 2-character area code,
// else 5 characters and 6 zeros.
std::string MonitorOffice() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  const std::string office = common::GetIKjywrInfo()->GetZgswjg();
  // Both forms have 11 characters. Office "14403050000" gives "14400000000" for area "45" and
  // "14403000000" for area "4403".
  return area.size() == 2 ? office.substr(0, 3) + "00000000" : office.substr(0, 5) + "000000";
}

nlohmann::json MonitorRequest(const std::string& requestId, const nlohmann::json& objects) {
  std::string dwsbdjxh;
  common::GetICompanyService()->GetDwsbdjxh(dwsbdjxh);
  nlohmann::json request;
  request["commonValues"] = {{"swjgCode", MonitorOffice()}, {"requestId", requestId}, {"swsxId", "YWLX08050432"},
                             {"dyfId", "5"},                {"jfrlx", "3"}};
  // The private values are filed under the same id that the common values carry, so the two must
  // be given the same requestId.
  request["privateValues"][requestId] = {
      {"dwsbdjxh", dwsbdjxh}, {"sbqd", "WB.ZJNB.GSSBF"}, {"dwyclxxResultList", objects}};
  return request;
}

// The user's decision on the monitor's answer; codes other than the two pass.
bool DecideOnReply(const nlohmann::json& reply) {
  // The order of the tests matters: the member is looked up only in an object and read as text
  // only if it is a string. An answer that fails here is logged and passes.
  if (!reply.is_object() || !reply.contains("cljgdm") || !reply["cljgdm"].is_string()) {
    common::LogError("[TfrmHdsbbbtx.qyjfgzsbjk]异常：应答缺少cljgdm");
    return true;
  }
  const std::string code = reply["cljgdm"].get<std::string>();
  // This code stops the declaration without a choice; the other one leaves the decision to the
  // user.
  if (code == "C300189") {
    common::Warn("该单位存在应申报未申报缴费工资的职工，请前往工资申报模块查看。");
    return false;
  }
  if (code == "T300009") return common::Ask("该单位存在应申报未申报缴费工资的职工，可前往工资申报模块查看，请确认是否继续申报？");
  return true;
}

}  // namespace

bool TfrmHdsbbbtx::qyjfgzsbjk(const host::RcsbMxGroups& groups) {
  common::TWaitHint hint("正在处理，请稍候");
  try {
    const nlohmann::json objects = MonitorObjects(groups);
    // Nothing is sent when no item qualifies, for example when all come from another source or
    // have another payment type.
    if (objects.empty()) {
      common::LogInfo("不存在数据来源01，正常缴费的预处理，无须全员缴费工资申报监控");
      return true;
    }
    std::string requestId;
    common::GetIBaseFuncs()->NewUniqueId(requestId);
    common::LogInfo("调用支撑平台全员缴费工资申报监控，id：" + requestId);
    rtl::ComPtr<common::IZcptServiceIntf> platform = common::GetIZcptServiceIntf();
    std::string serial;
    if (!platform->synInvokeZcpt(MonitorRequest(requestId, objects), serial)) {
      common::LogError(kMonitorFailure + platform->GetErrorMsg());
      return true;
    }
    for (int poll = 0; poll < kMonitorPolls; ++poll) {
      nlohmann::json reply;
      // -1 is a failure and 0 a finished answer; any other state means waiting and asking again
      // with the same serial and id.
      const int32_t state = platform->synInvokeZcptFk(serial, requestId, reply, false);
      if (state == -1) {
        common::LogError(kMonitorFailure + platform->GetErrorMsg());
        return true;
      }
      if (state == 0) {
        // The hint goes first, because the decision may open a message or a question.
        hint.Hide();
        return DecideOnReply(reply);
      }
      common::TCommonUtils::Delay(kManagerPollPause);
    }
    // Reached when all 120 polls brought no final state; the declaration then goes on as it does
    // after a failure.
    return true;
  } catch (const std::exception& e) {
    // Covers everything in the try block, from building the objects to deciding on the answer.
    common::LogError("[TfrmHdsbbbtx.qyjfgzsbjk]异常：" + std::string(e.what()));
    return true;
  }
}

}  // namespace velquor
