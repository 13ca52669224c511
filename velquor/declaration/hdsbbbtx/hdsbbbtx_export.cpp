// Export of the undeclared items (导出 beside 提交申报) to a copy of the summary workbook template.

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "velquor/core/export_target.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/merged_grid_export.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kStandardTemplate[] = "Templates\\Export\\社保费预处理汇总信息.xls";
constexpr char kMergedTemplate[] = "Templates\\Export\\社保费预处理汇总信息(行转列).xls";
constexpr char kExportName[] = "社保费未申报汇总信息.xls";

}  // namespace

// The layout on screen picks the template: the merged one is filled from the grid, the standard
// one from the item list.
void TfrmHdsbbbtx::btnExportYclxxClick(vcl::TObject*) {
  if (MergedDisplay()) ExportMerged(*grid_);
  else ExportStandard();
}

// The manager writes the items themselves into a copy of the template, so hidden columns and the
// "--" shown for some amounts do not come from the grid into the export.
void TfrmHdsbbbtx::ExportStandard() {
  auto ui = common::GetIUIService();
  const std::string source = VoucherTemplatePath(kStandardTemplate);
  if (!win::FileExists(source)) return ui->ShowWarning("导出失败：模板文件不存在。", 0);
  std::string target = ChooseExportTarget(kExportName, ".xls");
  // An empty path ends the export without a message, before anything is copied.
  if (target.empty()) return;
  target = common::TCommonUtils::UniqueFileName(target);
  if (!CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
  // The manager fills the copy made just above, so the copying must come first; its error text is
  // fetched only after a failure.
  if (!Manager()->ExportWsbxx(target, Items(), Sbms())) {
    std::string error;
    Manager()->GetErrorText(error);
    return ui->ShowWarning("导出失败：" + error, 0);
  }
  ui->ShowInfo("导出成功。", 0);
}

void TfrmHdsbbbtx::ExportMerged(grid::TAdvStringGrid& mergedGrid) {
  auto ui = common::GetIUIService();
  const std::string source = VoucherTemplatePath(kMergedTemplate);
  if (!win::FileExists(source)) return ui->ShowWarning("导出失败：模板文件不存在。", 0);
  const std::string target = ChooseExportTarget(kExportName, ".xls");
  // The order of the two conditions matters: with an empty path the copy is never tried.
  if (target.empty() || !CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
  std::string error;
  // Reads the grid passed in, so it has to be still in its merged layout.
  if (!ExportMergedGrid(mergedGrid, target, error)) return ui->ShowWarning("导出失败：" + error, 0);
  ui->ShowInfo("导出成功。", 0);
}

}  // namespace velquor
