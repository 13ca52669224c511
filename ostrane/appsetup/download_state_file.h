#pragma once
// The state file F + ".sdc" of a download, an ini file: [server] ContentLen and LastModified, [download]
// downloadedSize. During the transfer it is rewritten after every piece, so it is held open and written
// in place (a few dozen bytes) rather than replaced, and flushed after each write. The run flushes each
// piece before its count is written, so the count never names bytes that a crash could lose; a crash
// between a piece and its count only makes the next run resume a little earlier, and the package's digest
// is checked before it is used.

#include <cstdint>
#include <string>

namespace ostrane::appsetup {

class DownloadStateFile {
public:
  explicit DownloadStateFile(std::string path) : path_(std::move(path)) {}
  ~DownloadStateFile();
  DownloadStateFile(const DownloadStateFile&) = delete;
  DownloadStateFile& operator=(const DownloadStateFile&) = delete;

  // Writes the server's entries (keeping downloadedSize when the file has one); false when it cannot.
  bool WriteServer(const std::string& contentLength, const std::string& lastModified);
  bool WriteDownloaded(int64_t bytes);
  void Close();

private:
  bool Write();

  const std::string path_;
  int fd_ = -1;
  std::string contentLength_, lastModified_, downloaded_;
};

}  // namespace ostrane::appsetup
