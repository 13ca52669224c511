// After a submission: the view shows what is left, withdraws the home page's items, fetches the results
// of every declaration submitted since it opened (after a count-down) and either goes on or closes and
// opens the declaration records.

#include <charconv>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "rtl/strings.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/declaration_results.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/core/records_function.h"
#include "velquor/declaration/result_count_down.h"
#include "velquor/core/row_names.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// True when no item is left or every item left has the first one's period.
bool OnePeriodLeft(host::IRcsbMxItems* items) {
  if (items == nullptr || items->GetCount() == 0) return true;
  rtl::ComPtr<host::IRcsbMx> first = items->GetItem(0);
  const std::string ssqq = ItemText(*first, &host::IRcsbMx::GetSsqq);
  const std::string ssqz = ItemText(*first, &host::IRcsbMx::GetSsqz);
  for (int32_t i = 1; i < items->GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = items->GetItem(i);
    if (ItemText(*item, &host::IRcsbMx::GetSsqq) != ssqq || ItemText(*item, &host::IRcsbMx::GetSsqz) != ssqz) {
      return false;
    }
  }
  return true;
}

}  // namespace

void TfrmHdsbbbtx::AfterSubmission() {
  FillQueryLists();
  model_.ClearBalances();
  ResetConditions();
  Query();
  rtl::ComPtr<host::IRcsbMxItems> left;
  Manager()->LoadUndeclaredItems(left, "", "", "", "", "", "", "", "");
  if (OnePeriodLeft(left.Get())) NotifyHomePage(kHomePageReminderMessage);
  const bool fetch = AutomaticResultFetch(model_.Area());
  if (left != nullptr && left->GetCount() > 0) {
    if (fetch) FetchResults();
    if (common::Ask("还有未申报数据，是否继续申报？")) {
      QueryBalances();
      Query();
      return;
    }
    CloseAndOpenRecords();
    return;
  }
  btnAllZgmx->SetEnabled(false);
  NotifyHomePage(kHomePageTodoMessage);
  if (fetch) {
    FetchResults();
  } else {
    common::Inform("点击“确定”将跳转到申报记录界面，请稍后获取申报结果。");
  }
  CloseAndOpenRecords();
}

void TfrmHdsbbbtx::FetchResults() { FetchDeclarationResults(submitted_, model_.Area()); }

void TfrmHdsbbbtx::NotifyHomePage(win::UINT message) {
  SendHomePageDelete(message, funcCode_, "sbtype=" + sbtypeText_);
}

void TfrmHdsbbbtx::CloseAndOpenRecords() {
  win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
  common::GetIPlatformManager()->OpenFunction(nullptr, kDeclarationRecordsFunction, "");
}

}  // namespace velquor
