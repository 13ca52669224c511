#pragma once
// The base-views plug-in's HTTP client: requests with any verb, and the resumable file download that
// fetches app packages. The base-service plug-in has an unrelated interface of the same name; this one
// lives in a namespace of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/com_ptr.h"
#include "rtl/date_time.h"
#include "rtl/interface.h"

namespace rtl {
class Stream;
}

namespace ostrane::appsetup {

// The parts of a URL; scheme 3 is HTTP and 4 HTTPS in WinINet's numbering.
struct TURLParts {
  int32_t Scheme = 0;
  std::string SchemeName;
  std::string HostName;
  int32_t Port = 0;
  std::string UserName;
  std::string Password;
  std::string UrlPath;
  std::string ExtraInfo;
};

enum : uint8_t {
  kDownloadStart = 0,
  kDownloadProgress = 1,
  kDownloadFinished = 2,
  kDownloadError = 3,
  kDownloadException = 4,
};

// What a download tells its progress handler.
struct THttpDownloadInfo {
  uint8_t Flag = 1;
  uint8_t Status = kDownloadStart;
  int64_t Downloaded = 0;
  int64_t Total = 0;
  uint32_t Tag = 0;
  std::string Message;
  int64_t RemainMs = 0;
  std::string RemainText;  // at most 16 characters
  int64_t Speed = 0;
  std::string SpeedText;  // at most 16 characters
  uint8_t AlreadyExists = 0;
  int32_t Result = -1;
};

// Name and value pairs sent as request headers.
using THttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What a request hands back beside the body.
struct THttpResponseInfo {
  std::string RawHeaders;  // CR LF separated
  rtl::TDateTime LastModified = 0;
};

class IHttpClient;

// The handler sets cancel to stop the download.
using TDownloadProgressEvent = std::function<void(THttpDownloadInfo& info, bool& cancel)>;
// Called before a download with resume starts; handled set: objectPath replaces the request's path and
// the resume check is skipped.
using TBeforeDownloadEvent =
    std::function<void(IHttpClient& client, std::string& objectPath, std::string& targetFile, uint32_t& tag,
                       const std::string& verb, THttpHeaders& headers, int64_t& start, int64_t& contentLength,
                       bool& resume, bool& handled)>;

struct IHttpClient : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{17447337-0737-4A11-981B-73C885598DCD}");

  virtual std::string GetAgent() = 0;
  virtual uint8_t GetAccessType() = 0;
  virtual uint32_t GetTimeout() = 0;
  virtual std::string GetProxyServer() = 0;
  virtual std::string GetProxyUser() = 0;
  virtual std::string GetProxyPassword() = 0;
  virtual int64_t GetMaxDownloadSize() = 0;
  virtual uint32_t GetBufferSize() = 0;
  virtual uint32_t GetSendTries() = 0;
  virtual bool GetResumeEnabled() = 0;
  virtual TBeforeDownloadEvent GetOnBeforeDownload() = 0;
  virtual std::string GetLastError() = 0;
  virtual void SetAgent(const std::string& value) = 0;
  virtual void SetAccessType(uint8_t value) = 0;
  virtual void SetTimeout(uint32_t value) = 0;
  virtual void SetProxyServer(const std::string& value) = 0;
  virtual void SetProxyUser(const std::string& value) = 0;
  virtual void SetProxyPassword(const std::string& value) = 0;
  virtual void SetMaxDownloadSize(int64_t value) = 0;
  virtual void SetBufferSize(uint32_t value) = 0;
  virtual void SetSendTries(uint32_t value) = 0;
  virtual void SetResumeEnabled(bool value) = 0;
  virtual void SetOnBeforeDownload(TBeforeDownloadEvent value) = 0;
  virtual rtl::ComPtr<IHttpClient> Clone() = 0;
  virtual void Reset() = 0;
  virtual bool Head(const std::string& url, const THttpHeaders* headers) = 0;
  virtual bool CrackUrl(const std::string& url, TURLParts& parts) = 0;
  virtual std::string GetTempFileName(const std::string& suffix) = 0;
  // 0 done, 1 cancelled by the handler during the transfer, -1 failed.
  virtual int32_t Download(const std::string& url, const std::string& targetFile, const TDownloadProgressEvent& onProgress,
                           uint32_t tag, const THttpHeaders* headers) = 0;
  virtual bool DeleteDownloadFiles(const std::string& targetFile) = 0;
  virtual std::string GetConfigFileName(const std::string& targetFile) = 0;
  virtual std::string GetTempDownloadFileName(const std::string& targetFile) = 0;
  virtual uint32_t GetDownloadedSize(const std::string& targetFile) = 0;
  virtual bool GetString(const std::string& url, const THttpHeaders* headers, std::string& text,
                         THttpResponseInfo* info) = 0;
  virtual bool GetStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                         THttpResponseInfo* info) = 0;
  virtual bool PostText(const std::string& url, const THttpHeaders* headers, std::string& text, const std::string& body,
                        THttpResponseInfo* info) = 0;
  virtual bool PostStreamForText(const std::string& url, const THttpHeaders* headers, std::string& text,
                                 rtl::Stream* body, THttpResponseInfo* info) = 0;
  virtual bool PostTextForStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                                 const std::string& body, THttpResponseInfo* info) = 0;
  virtual bool PostStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                          rtl::Stream* body, THttpResponseInfo* info) = 0;
  virtual bool Request(const std::string& verb, const std::string& url, std::string& text, const std::string& body,
                       THttpResponseInfo* info, const THttpHeaders* headers) = 0;
};

}  // namespace ostrane::appsetup
