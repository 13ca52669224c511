#pragma once
// One run of the client's file download into target F: F + ".tmp" receives the data, F + ".sdc" (an ini
// file: [server] ContentLen, LastModified; [download] downloadedSize) records what a later run may resume
// from. The body is read in pieces of the client's buffer size; every few megabytes, and where the transfer
// stops, the data is flushed to disk and only then counted in the state file.
//
// Beyond the plain steps: the size limit holds with and without resume, for the announced length and for
// the bytes received; more bytes than announced end the run and remove its files; a server that answers a
// range request with the whole file is written from the start.

#include <cstdint>
#include <memory>
#include <string>

#include "ostrane/appsetup/download_state_file.h"
#include "ostrane/appsetup/http_client_intf.h"
#include "ostrane/appsetup/internet_connection.h"
#include "rtl/date_time.h"

namespace ostrane::appsetup {

class HttpRequest;
class THttpClient;

class DownloadRun {
public:
  DownloadRun(THttpClient& client, const std::string& url, const std::string& target,
              const TDownloadProgressEvent& onProgress, uint32_t tag, const THttpHeaders* headers);
  ~DownloadRun();
  DownloadRun(const DownloadRun&) = delete;
  DownloadRun& operator=(const DownloadRun&) = delete;

  // 0 done, 1 cancelled during the transfer, -1 failed.
  int32_t Run();
  // The transfer ended short for the first time on this client: the caller runs the download once more.
  bool RepeatPending() const { return repeatPending_; }

private:
  enum class Present { kNo, kTarget, kTemporary };

  bool Notify(uint8_t status);
  void Fail(const std::string& text);
  // Fail, the text kept as the client's LastError even when no handler is given.
  void FailWithLastError(const std::string& text);
  void DeleteFiles();
  bool ResumeCheck();
  bool StateMatches(int64_t& saved) const;
  void Transfer();
  bool OpenTemporary();
  bool ReadLoop();
  bool WritePiece(const char* data, size_t size);
  // Flushes the data received so far and counts it in the state file; false with errno set when the flush
  // failed.
  bool FlushAndCount();
  void UpdateFigures();
  void EndDataStream();
  void EndPhase();
  bool TargetIsComplete() const;
  // The file is there whole: nothing is transferred.
  void FoundComplete(Present where);

  THttpClient& client_;
  const std::string url_;
  const std::string target_;
  const std::string temporary_;
  const std::string state_;
  const TDownloadProgressEvent& onProgress_;
  uint32_t tag_;
  THttpHeaders headers_;
  bool hasHeaders_;
  THttpDownloadInfo info_;
  InternetConnection connection_;
  std::unique_ptr<HttpRequest> request_;
  std::string objectPath_;
  DownloadStateFile stateFile_;
  int fd_ = -1;
  int32_t result_ = -1;
  int64_t length_ = 0;
  rtl::TDateTime time_ = 0;
  int64_t start_ = 0;
  int64_t received_ = 0;  // bytes of this run
  int64_t counted_ = 0;   // bytes of this run on disk and in the state file
  bool resume_ = false;
  bool finished_ = false;  // nothing more to transfer
  Present present_ = Present::kNo;
  bool repeatPending_ = false;
  uint64_t intervalStart_ = 0;
  int64_t intervalBytes_ = 0;
  bool intervalOpen_ = false;
};

}  // namespace ostrane::appsetup
