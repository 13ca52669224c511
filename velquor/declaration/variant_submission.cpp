/*
 * Leads the user from a finished submission to the declaration records. It looks for items that
 * are still undeclared and then lets the user's answer and the area's setting decide between
 * staying in the view, fetching after the count-down and closing. The caller supplies the fetch
 * and the wait display as callbacks, run in the order showWait, fetchOne for the declarations,
 * hideWait.
 */
#include "velquor/declaration/variant_submission.h"

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/declaration_results.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/declaration/result_count_down.h"

namespace velquor {

namespace {

void FetchStoppingAtFailure(nlohmann::json& results, const VariantResultFetch& fetch) {
  // Any answer but 1 skips the fetch without a message; the caller still closes the view.
  if (ShowResultCountDown("系统将在 %d 秒后自动获取申报结果，您也可以点击【立即获取】按钮立即获取申报结果。",
                          ResultCountDownSeconds(CompanyArea()), "反馈提示") != 1) {
    return;
  }
  bool fetched = true;
  fetch.showWait();
  try {
    // Each declaration is passed by reference, so fetchOne can write the result into the caller's
    // array.
    for (nlohmann::json& declaration : results) {
      fetched = fetch.fetchOne(declaration);
      if (!fetched) break;
    }
  } catch (...) {
    // The wait has to go on this path too, or it would stay on screen while the exception travels
    // up.
    fetch.hideWait();
    throw;
  }
  fetch.hideWait();
  if (fetched) {
    common::Inform("获取申报结果成功，点击“确定”跳转到申报记录界面查看详细结果。");
    return;
  }
  std::string error;
  common::GetIHdsbMgr()->GetErrorText(error);
  common::Warn(error.find("10042") != std::string::npos ? error : "获取申报结果失败：" + error);
}

}  // namespace

void AfterVariantSubmission(nlohmann::json& results, vcl::TWinControl& view, const VariantResultFetch& fetch) {
  rtl::ComPtr<host::IRcsbMxItems> left;
  // The eight filters are empty, so the question below concerns all undeclared items and not only
  // those listed in the view.
  common::GetIHdsbMgr()->LoadUndeclaredItems(left, "", "", "", "", "", "", "", "");
  const bool automatic = AutomaticResultFetch(CompanyArea());
  if (left != nullptr && left->GetCount() > 0) {
    // Yes leaves the view open for the next submission. No goes on to the fetch if it is
    // automatic, and otherwise closes the view without a message.
    if (common::Ask("还有未申报数据，是否继续申报？")) return;
    if (automatic) FetchStoppingAtFailure(results, fetch);
  } else if (automatic) {
    FetchStoppingAtFailure(results, fetch);
  } else {
    common::Inform("点击“确定”将跳转到申报记录界面，请稍后获取反馈。");
  }
  // Reached also after a failed or skipped fetch.
  CloseAndOpenDeclarationRecords(view);
}

}  // namespace velquor
