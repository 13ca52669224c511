// The registrations of the last query's condition exported into a copy of "单位参保信息表.xls". The copy
// is made only where no file stands, and goes again when the export fails.
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/dwcbxx_service_intf.h"
#include "rtl/format.h"
#include "velquor/core/export_target.h"
#include "velquor/query/dwcbxx/dwcbxx_view.h"

#include "win/path.h"

namespace velquor {

namespace {

std::string RegistrationTemplate() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom("Templates\\Export\\单位参保信息表.xls", folder);
}

}  // namespace

// False with the reason; true when written or when the user chose no file (reason empty).
bool TfrmDwcbxxcx::Export(std::string& reason) {
  if (registrations_.empty()) {
    reason = "没有数据可以导出。";
    return false;
  }
  const std::string target = ChooseExportTarget("单位参保信息表.xls", ".xls");
  if (target.empty()) return true;
  if (win::FileExists(target)) {
    reason = rtl::Format("[%s]已经存在，请选择其他文件名", {target});
    return false;
  }
  try {
    if (!common::CopyToNewFile(RegistrationTemplate(), target)) {
      reason = rtl::Format("[%s]已经存在，请选择其他文件名", {target});
      return false;
    }
  } catch (const std::exception& e) {
    reason = e.what();
    return false;
  }
  std::string error;
  const nlohmann::json all = QueryAll(exportCondition_, error);
  if (common::GetIDwcbxxService()->ExportDwcbxx(target, all, error)) {
    common::GetIUIService()->ShowInfo("导出成功。", 0);
    return true;
  }
  win::DeleteFile(target);
  reason = error;
  return false;
}

void TfrmDwcbxxcx::btnExportClick(vcl::TObject*) {
  std::string reason;
  if (!Export(reason)) common::GetIUIService()->ShowInfo("导出失败：" + reason, 0);
}

}  // namespace velquor
