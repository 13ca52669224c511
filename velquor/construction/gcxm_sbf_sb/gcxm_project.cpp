/*
 * Works out from the JSON project object whether a construction project may be declared and what
 * may still be entered, keeping no state between calls. A caller turns the parameter into a mode
 * with CollectMode, then passes that mode to CanDeclareProject and, together with the flags
 * gathered by ReadOpenEntries, to OffersAddedAmount. The entry lists are reached through
 * ProjectList, so a missing or malformed list counts as empty. The amount functions turn typed
 * text into a bounded number and a number into short text.
 */
#include "velquor/construction/gcxm_sbf_sb/gcxm_project.h"

#include <algorithm>
#include <cmath>

#include "common/common_utils.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// The largest currency amount (64-bit with four decimals).
constexpr double kCurrencyLimit = 922337203685477.5807;
// What the amount editor takes.
constexpr long kMaxAmountDigits = 15;

// Step of the check over one list: true when an entry has an empty "sbrq".
bool ListHasUndeclared(const nlohmann::json& list, const std::string& what,
                       const std::function<void(const std::string&)>& log) {
  // An empty list is no ground for declaring, so false sends the caller on to its next check.
  if (list.empty()) {
    log("不存在" + what + "列表");
    return false;
  }
  log("存在" + what + "列表");
  for (const auto& entry : list) {
    if (rtl::JsonMemberText(entry, "sbrq").empty()) {
      log("存在空sbrq的" + what + "数据，可以申报 " + entry.dump());
      return true;
    }
  }
  log("不存在空sbrq的" + what + "数据");
  return false;
}

bool HasKind(const nlohmann::json& list, const char* kind) {
  for (const auto& entry : list) {
    if (rtl::JsonMemberText(entry, "djlx") == kind) return true;
  }
  return false;
}

}  // namespace

// The result refers into the project itself or to one shared empty array, so it must not outlive
// the project or a change of that list.
const nlohmann::json& ProjectList(const nlohmann::json& project, const char* key) {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  if (!project.is_object()) return kEmpty;
  auto found = project.find(key);
  return found != project.end() && found->is_array() ? *found : kEmpty;
}

int CollectMode(int parameter) { return parameter >= 0 && parameter <= 3 ? parameter : 0; }
bool CollectsCost(int mode) { return mode == 1 || mode == 3; }
bool CollectsAddedAmounts(int mode) { return mode == 2 || mode == 3; }

bool IsOpenEntry(const nlohmann::json& entry) {
  const std::string sbrq = rtl::JsonMemberText(entry, "sbrq");
  return sbrq.empty() || sbrq == "null";
}

GcxmOpenEntries ReadOpenEntries(const nlohmann::json& project) {
  GcxmOpenEntries open;
  for (const auto& delay : ProjectList(project, "yqList")) {
    if (IsOpenEntry(delay)) open.openDelay = open.canCalculate = true;
  }
  for (const auto& entry : ProjectList(project, "jeList")) {
    const std::string kind = rtl::JsonMemberText(entry, "djlx");
    // Taken before the open test, so a "05" entry that already has a date still bars added
    // amounts.
    open.closingEntry = open.closingEntry || kind == "05";
    if (!IsOpenEntry(entry)) continue;
    open.canCalculate = true;
    if (kind == kAddedAmountKind) open.openAddedAmount = true;
    // Only an empty "sbrq" (not "null") makes a cost entry open.
    if (!rtl::JsonMemberText(entry, "sbrq").empty()) continue;
    // An open "05" entry clears noOpenCostEntry but leaves openCostEntry false; the two flags are
    // not opposites.
    if (kind == "01" || kind == "05") open.noOpenCostEntry = false;
    if (kind == "01") open.openCostEntry = true;
  }
  return open;
}

bool OffersAddedAmount(const GcxmOpenEntries& open, int mode) {
  return open.noOpenCostEntry && !open.openAddedAmount && !open.openDelay && CollectsAddedAmounts(mode) &&
         !open.closingEntry;
}

bool CanDeclareProject(const nlohmann::json& project, int mode, const std::function<void(const std::string&)>& log) {
  log("开始校验工程项目是否可以申报");
  log(rtl::Format("工程项目参数为 %d  [0: 未配置或都是N（不可采集） 1: 可采集工程总造价 2: 可采集追加金额3: 可同时采集工程总造价和追加金额]",
                  {mode}));
  // One entry with an empty "sbrq" in either list is enough in every mode, even 0; the mode
  // decides only when neither list has one. The text "null" is not empty here, though IsOpenEntry
  // takes it as open.
  if (ListHasUndeclared(ProjectList(project, "jeList"), "金额", log)) return true;
  if (ListHasUndeclared(ProjectList(project, "yqList"), "延期", log)) return true;
  log("开始校验是否可以申报追加金额");
  if (!CollectsAddedAmounts(mode)) {
    log("参数配置不允许采集追加金额，不可申报");
    return false;
  }
  log("参数配置允许采集追加金额");
  if (HasKind(ProjectList(project, "jeList"), "05")) {
    log("存在djlx为05的金额数据，不可以申报");
    return false;
  }
  log("不存在djlx为05的金额数据，可以申报");
  return true;
}

double ReadAddedAmount(const std::string& text) {
  double value = 0;
  const std::string plain = rtl::StringReplace(rtl::Trim(text), ",", "", rtl::ReplaceAll);
  // Digits on both sides of the point count: "12345678901.23456" has 11 + 5 = 16 and gives 0.
  const auto digits = std::count_if(plain.begin(), plain.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits > kMaxAmountDigits) return 0;
  // NaN would pass both range comparisons below, so it has to be dropped here.
  if (!rtl::TryStrToFloat(plain, value) || !std::isfinite(value)) return 0;
  value = common::TCommonUtils::RoundHalfAwayFromZero(value, 4);
  return value < 0 || value > kCurrencyLimit ? 0 : value;
}

std::string ShortAmountText(double value) {
  return rtl::FloatToStr(common::TCommonUtils::RoundHalfAwayFromZero(value, 2));
}

}  // namespace velquor
