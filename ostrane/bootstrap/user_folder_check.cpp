/*
 * Gates the start-up on the user's runtime folders: the check names the folder it refuses, and
 * that name goes into one text that is logged first and then shown through the UI service.
 */
#include "ostrane/bootstrap/user_folder_check.h"

#include <string>

#include "common/log.h"
#include "common/service_accessors.h"
#include "win/last_error.h"
#include "win/runtime_folder.h"

namespace ostrane {

bool CheckUserFolders() {
  std::string refused;
  if (win::CheckUserRuntimeFolders(&refused) == win::ERROR_SUCCESS) return true;
  const std::string text = "文件夹“" + refused +
                           "”不属于当前用户，或其他用户也可以进入，程序无法安全启动。"
                           "请删除该文件夹后重新启动，"
                           "或将环境变量 XDG_RUNTIME_DIR 设为当前用户自己的私有文件夹。";
  common::LogError("[启动]" + text);
  common::GetIUIService()->ShowError(text, 0);
  return false;
}

}  // namespace ostrane
