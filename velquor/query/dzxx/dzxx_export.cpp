// The export of TFrmSbfDzxxCx: the shown records into a new copy of the sub-application's arrived-fee
// workbook, written by the declaration manager.

#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "velquor/core/export_target.h"
#include "velquor/query/dzxx/dzxx_view.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/widgets/disabled_while_running.h"
#include "win/path.h"

namespace velquor {

void TFrmSbfDzxxCx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::string source = win::ResolvePathFrom("Templates\\Export\\社保费到账信息.xls", folder);
  if (!win::FileExists(source)) return ui->ShowWarning("导出失败：模板文件不存在。", 0);
  const std::string target = ChooseExportTarget("单位社保费到账信息.xls", ".xls");
  if (target.empty() || !CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
  DisabledWhileRunning exporting(*btnExport);
  auto fees = GetIArrivedFeeQuery();
  if (fees->ExportDzxx(target, shown_)) return ui->ShowInfo("导出成功。", 0);
  std::string error;
  fees->GetErrorText(error);
  ui->ShowWarning("导出失败：" + error, 0);
}

}  // namespace velquor
