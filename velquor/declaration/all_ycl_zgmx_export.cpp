// The employees' undeclared details exported by the declaration manager into a copy of the generic
// template under a name not taken yet; the copy stays when the manager fails.

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/core/export_target.h"
#include "win/path.h"

namespace velquor {

void TFrmAllYclZgmx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) return ui->ShowWarning("缺少模板文件：" + source, 0);
  const std::string chosen = ChooseXlsxTarget("职工未申报明细.xlsx");
  if (chosen.empty()) return;
  btnExport->SetEnabled(false);
  struct EnableAgain {
    controls::TNuvSpeedButton* button;
    ~EnableAgain() { button->SetEnabled(true); }
  } enableAgain{btnExport};
  const std::string target = common::TCommonUtils::UniqueFileName(chosen);
  if (!common::CopyToNewFile(source, target)) return ui->ShowInfo("导出失败：\"" + target + "\"已经存在。", 0);
  auto manager = common::GetIHdsbMgr();
  nlohmann::json data;
  manager->QueryZgmx(Query(), data);
  if (manager->ExportZgmx(target, data)) return ui->ShowInfo(rtl::Format("导出成功，文件为：%s", {target}), 0);
  std::string error;
  manager->GetErrorText(error);
  ui->ShowInfo("导出失败：" + error, 0);
}

}  // namespace velquor
