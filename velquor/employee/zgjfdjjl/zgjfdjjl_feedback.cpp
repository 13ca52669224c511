// The registration records' feedback: every record awaiting it asked for in turn; one failure does not
// stop the others, and only a request with no success at all shows the manager's last error.

#include "common/service_accessors.h"
#include "host/progress_view_intf.h"
#include "host/zgjfdj_mgr_intf.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/employee/zgjfdjjl/zgjfdjjl_view.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

struct FeedbackTally {
  int succeeded = 0;
  int32_t processedWell = 0;  // employees processed well, asked until one record has some
};

FeedbackTally AskEach(const nlohmann::json& records, host::IProgressView& progress) {
  FeedbackTally tally;
  auto manager = common::GetIZgjfdjMgr();
  for (const auto& record : records) {
    if (!manager->FetchFeedback(record, &progress, 100)) continue;
    ++tally.succeeded;
    if (tally.processedWell <= 0) {
      tally.processedWell = manager->CountEmployeeResults({{"id", RecordText(record, "id")}, {"cljg", "1"}});
    }
  }
  return tally;
}

}  // namespace

void TFrmZgjfdjjl::FetchFeedback(bool withMessages) {
  auto manager = common::GetIZgjfdjMgr();
  auto ui = common::GetIUIService();
  nlohmann::json awaiting;
  manager->QuerySubmissions({{"zt", "1"}}, awaiting, -1, -1);
  if (!awaiting.is_array() || awaiting.empty()) {
    if (withMessages) ui->ShowInfo("不存在待反馈的记录，无需获取反馈。", 0);
    return;
  }
  rtl::ComPtr<host::IProgressView> progress;
  ui->GetProgress(progress);
  progress->ShowProgress("正在处理", 100, "进度");
  FeedbackTally tally;
  try {
    tally = AskEach(awaiting, *progress);
  } catch (...) {
    progress->CloseProgress();
    throw;
  }
  progress->CloseProgress();
  if (withMessages && tally.succeeded == 0) {
    std::string error;
    manager->GetLastError(error);
    ui->ShowInfo("获取反馈失败，失败原因【" + error + "】，请稍后尝试。", 0);
  } else if (withMessages) {
    ui->ShowInfo("获取反馈成功，处理结果请在列表中查看。", 0);
  }
  if (tally.processedWell > 0) ShowUpdateYgcbxx(YgcbxxKind::Insurance, true, "职工参保登记信息更新中");
}

void TFrmZgjfdjjl::btnHqfkClick(vcl::TObject*) {
  FetchFeedback(true);
  btnSearchClick(nullptr);
}

}  // namespace velquor
