/*
 * Waits through a count-down, then asks the manager for the result of each submitted declaration
 * and sums up the outcome in one message. The seconds and the automatic switch are read per area.
 */
#include "velquor/declaration/declaration_results.h"

#include <charconv>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "rtl/strings.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/declaration/result_count_down.h"

namespace velquor {

namespace {

constexpr int kDefaultResultCountDown = 10;

int ParsedCountDownSeconds(const std::string& text) {
  int seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number that fits an int: "15" gives 15, while "15s" or an empty text
  // gives 10.
  return text.empty() || error != std::errc() || end != text.data() + text.size() ? kDefaultResultCountDown : seconds;
}

}  // namespace

int ResultCountDownSeconds(const std::string& area) {
  return ParsedCountDownSeconds(DifferValue("zdfk_hdsb_ddms", area));
}

bool AutomaticResultFetch(const std::string& area) { return rtl::SameText(DifferValue("zdfk_hdsb", area), "true"); }

void FetchDeclarationResults(nlohmann::json& results, const std::string& area) {
  const int seconds = ResultCountDownSeconds(area);
  // Any answer other than 1 leaves the results untouched.
  if (ShowResultCountDown("系统将在 %d 秒后自动获取申报结果，您也可以点击【立即获取】按钮立即获取申报结果。", seconds,
                          "确认提示") != 1) {
    return;
  }
  auto manager = common::GetIHdsbMgr();
  bool succeeded = false, failed = false;
  {
    // The inner block ends the wait hint before a message appears.
    common::TWaitHint hint("获取申报结果");
    for (nlohmann::json& declaration : results) {
      // A failure does not stop the loop, and the status is looked at even then, so one success
      // outweighs the failures.
      if (!manager->FetchDeclarationResult(declaration, nullptr, 0)) failed = true;
      auto sbzt = declaration.find("sbzt");
      if (sbzt != declaration.end() && sbzt->is_number_integer() && sbzt->get<int>() == 1) succeeded = true;
    }
  }
  if (succeeded) {
    common::Inform("社保费申报成功，可前往【缴费】功能进行缴费，或到【申报记录】界面查看详细结果。");
  } else if (failed) {
    std::string error;
    manager->GetErrorText(error);
    // An error text containing 10042 is shown as it stands, without the prefix.
    common::Warn(error.find("10042") != std::string::npos ? error : "获取申报结果失败：" + error);
  } else {
    common::Inform("获取申报结果成功，可前往【申报记录】界面查看详细结果。");
  }
}

}  // namespace velquor
