// The submission's results exported in the by-person import workbook's layout, with their results.

#include "common/service_accessors.h"
#include "host/zgjfdj_mgr_intf.h"
#include "velquor/core/export_target.h"
#include "velquor/employee/zgjfdjjl/zgjfdjjlzgmx_view.h"
#include "velquor/employee/registration_workbook.h"
#include "common/wait_hint.h"
#include "win/path.h"

namespace velquor {

// Exports by condition_, the filter of the last search, so edits made in the query panel since
// then have no effect on the file.
void TFrmZgjfdjjlzgmx::btnExportClick(vcl::TObject*) {
  const std::string target = ChooseXlsxTarget("职工社会保险费缴费登记信息.xlsx");
  if (target.empty()) return;
  auto ui = common::GetIUIService();
  // An existing file is refused rather than overwritten, and before the queries are run.
  if (win::FileExists(target)) {
    ui->ShowWarning(target + "已经存在", 0);
    return;
  }
  auto manager = common::GetIZgjfdjMgr();
  nlohmann::json employees, insuranceRows;
  bool fetched = false;
  {
    // The inner block ends the wait hint before a message box opens.
    common::TWaitHint hint("正在获取数据");
    // The -1 pair asks for all employees instead of one page. If this query fails, the second is
    // skipped, so GetLastError still tells of the first.
    fetched = manager->QueryEmployeeResults(condition_, employees, -1, -1) &&
              manager->QueryAllXzResults(condition_, insuranceRows);
  }
  if (!fetched) {
    std::string error;
    manager->GetLastError(error);
    ui->ShowWarning(error, 0);
    return;
  }
  std::string error;
  if (WriteRegistrationWorkbook(target, office_, RegistrationWorkbookMode::Records, insuranceRows, employees, "",
                                error)) {
    ui->ShowInfo("导出成功", 0);
  } else {
    ui->ShowWarning("导出失败：" + error, 0);
  }
}

}  // namespace velquor
