// The export of TFrmSbfYjxxcx: the shown records into a new copy of the sub-application's payable-fee
// workbook, named after the queried span.

#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "velquor/core/export_target.h"
#include "velquor/core/fee_info_query_accessor.h"
#include "velquor/core/progress_display.h"
#include "velquor/query/export_template.h"
#include "velquor/query/yjxx/yjxx_view.h"
#include "velquor/widgets/disabled_while_running.h"
#include "win/path.h"

namespace velquor {

// Copies the workbook template to a file the user chooses and has the fee service write the shown
// records into that copy. The order matters: the template is checked first, and the export needs
// the finished copy as its target. An empty target or a failed copy ends the method before the
// service is called.
void TFrmSbfYjxxcx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  const std::string source = ExportTemplatePath("社保费应缴信息.xls");
  if (!win::FileExists(source)) return ui->ShowWarning("导出失败：模板文件不存在。", 0);
  const std::string target = ChooseExportTarget(spanFirst_ + "至" + spanLast_ + "_社保费应缴信息.xls", ".xls");
  if (target.empty() || !CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
  DisabledWhileRunning exporting(*btnExport);
  auto service = GetIFeeInfoQueryService();
  bool written = false;
  {
    // The inner block ends the progress display before either result message appears.
    ProgressDisplay progress("导出中", 100);
    written = service->ExportYjxx(target, shown_, progress.View(), 100);
  }
  if (written) return ui->ShowInfo("导出成功。", 0);
  std::string error;
  service->GetErrorText(error);
  ui->ShowWarning("导出失败：" + error, 0);
}

}  // namespace velquor
