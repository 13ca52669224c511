#pragma once
// A file that could not be written, told in the clerk's words: the file the person named (never a
// temporary file beside it) and why, from the system's error number:
// 无法写入文件"/tmp/只读/名单.xlsx"（没有写入权限）。

#include <string>

#include "rtl/exception.h"

namespace rtl {

// The reason for an error number: 没有写入权限, 磁盘空间不足, 文件夹不存在, 文件夹只读, ..., else 系统错误 N.
std::string FileErrorReason(int error);
// 无法写入文件"path"（reason）。, or 无法写入文件"path"。 when the reason is not known (error 0).
std::string FileWriteErrorText(const std::string& path, int error);

class EFileWriteError : public EFileError {
public:
  EFileWriteError(const std::string& path, int error)
      : EFileError(FileWriteErrorText(path, error)), path_(path), error_(error) {}
  const std::string& Path() const { return path_; }
  // The system's error number; 0 when not known.
  int ErrorNumber() const { return error_; }

private:
  std::string path_;
  int error_;
};

}  // namespace rtl
