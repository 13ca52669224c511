/*
 * Keeps the state file's whole text in three strings and rewrites it through one open descriptor,
 * so WriteServer has to run before WriteDownloaded, which would otherwise write empty server
 * entries.
 */
#include "ostrane/appsetup/download_state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>

#include "ostrane/appsetup/data_sync.h"
#include "rtl/ini_file.h"

namespace ostrane::appsetup {

DownloadStateFile::~DownloadStateFile() { Close(); }

void DownloadStateFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DownloadStateFile::WriteServer(const std::string& contentLength, const std::string& lastModified) {
  contentLength_ = contentLength;
  lastModified_ = lastModified;
  try {
    downloaded_ = rtl::IniFile(path_).ReadString("download", "downloadedSize", "");
  } catch (const std::exception&) {
    downloaded_.clear();  // a file that cannot be read is written anew
  }
  return Write();
}

bool DownloadStateFile::WriteDownloaded(int64_t bytes) {
  downloaded_ = std::to_string(bytes);
  return Write();
}

bool DownloadStateFile::Write() {
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return false;
  std::string text = "[server]\r\nContentLen=" + contentLength_ + "\r\nLastModified=" + lastModified_ + "\r\n";
  if (!downloaded_.empty()) text += "\r\n[download]\r\ndownloadedSize=" + downloaded_ + "\r\n";
  // The new text goes over the old from offset 0 and the file is then cut to its length; otherwise
  // a count going from 1000 to 999 would leave a stray byte at the end.
  return ::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
         ::ftruncate(fd_, static_cast<off_t>(text.size())) == 0 && FlushFileData(fd_);
}

}  // namespace ostrane::appsetup
