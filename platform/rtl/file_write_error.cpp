/*
 * Words a failed write for the person: one function turns the error number into a reason, the
 * other sets path and reason into a sentence.
 */
#include "rtl/file_write_error.h"

#include <cerrno>

namespace rtl {

std::string FileErrorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "没有写入权限";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case ENOENT:
    case ENOTDIR: return "文件夹不存在";
    case EROFS: return "文件夹只读";
    case EISDIR: return "已有同名的文件夹";
    // Codes without wording keep their number.
    default: return "系统错误 " + std::to_string(error);
  }
}

std::string FileWriteErrorText(const std::string& path, int error) {
  const std::string reason = error != 0 ? "（" + FileErrorReason(error) + "）" : "";
  return "无法写入文件\"" + path + "\"" + reason + "。";
}

}  // namespace rtl
