/*
 * Asks the store for declarations whose details are not downloaded yet and, if there are some,
 * returns the download dialog's result flag. The showMessages flag silences the notices for an
 * empty list and a failed query, not the dialog.
 */
#include "common/service_accessors.h"
#include "velquor/query/sbmx/download_sbmx_dialog.h"
#include "velquor/query/sbmx/sbmx_view.h"

namespace velquor {

bool TfrmSbmxcx::CheckUndownloaded(bool showMessages) {
  auto store = common::GetIHdsbDAO();
  nlohmann::json declarations = nlohmann::json::array();
  if (store->QueryUndownloadedSbjl(declarations)) {
    if (declarations.is_array() && !declarations.empty()) return ShowDownloadSbmx(declarations);
    if (showMessages) common::GetIUIService()->ShowInfo("不存在未下载的职工申报明细，无需从系统同步数据。", 0);
    return false;
  }
  if (showMessages) {
    std::string error;
    store->GetErrorText(error);
    common::GetIUIService()->ShowWarning(error, 0);
  }
  return false;
}

}  // namespace velquor
