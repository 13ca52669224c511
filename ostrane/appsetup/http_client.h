/*
 * Declares the client as a set of plain settings that every request reads afresh, plus the text of
 * the last failure. Interface users see only the overrides; the run that Download starts is handed
 * the object itself and can therefore also use the public members outside the interface, for the
 * settings, the error text and the repeat flag. The class does no locking of its own, so threads
 * that need different settings should each work on a Clone.
 */
#pragma once
// The HTTP client on WinINet: requests with any verb between text or stream bodies, and the resumable
// download into a file (see download_run.h). Certificates are always verified.

#include <cstdint>
#include <string>

#include "ostrane/appsetup/http_client_intf.h"
#include "ostrane/appsetup/internet_connection.h"
#include "rtl/interfaced_object.h"

namespace ostrane::appsetup {

class THttpClient : public rtl::InterfacedObject<IHttpClient> {
public:
  // 2,097,152,000 bytes, just below 2^31.
  static constexpr int64_t kDefaultMaxDownloadSize = 2000LL * 1024 * 1024;
  // 128 KiB, the block in which a reply is read.
  static constexpr uint32_t kDefaultBufferSize = 131072;

  THttpClient();

  std::string GetAgent() override { return settings_.agent; }
  uint8_t GetAccessType() override { return settings_.accessType; }
  uint32_t GetTimeout() override { return settings_.timeout; }
  std::string GetProxyServer() override { return settings_.proxyServer; }
  std::string GetProxyUser() override { return settings_.proxyUser; }
  std::string GetProxyPassword() override { return settings_.proxyPassword; }
  int64_t GetMaxDownloadSize() override { return maxDownloadSize_; }
  uint32_t GetBufferSize() override { return bufferSize_; }
  uint32_t GetSendTries() override { return sendTries_; }
  bool GetResumeEnabled() override { return resumeEnabled_; }
  TBeforeDownloadEvent GetOnBeforeDownload() override { return onBeforeDownload_; }
  std::string GetLastError() override { return lastError_; }
  // A change reaches the next request, since HttpRequest opens its connection anew from these
  // settings; one already open is not touched.
  void SetAgent(const std::string& value) override { settings_.agent = value; }
  void SetAccessType(uint8_t value) override { settings_.accessType = value; }
  void SetTimeout(uint32_t value) override { settings_.timeout = value; }
  void SetProxyServer(const std::string& value) override { settings_.proxyServer = value; }
  void SetProxyUser(const std::string& value) override { settings_.proxyUser = value; }
  void SetProxyPassword(const std::string& value) override { settings_.proxyPassword = value; }
  void SetMaxDownloadSize(int64_t value) override { maxDownloadSize_ = value; }
  // Has to be above 0: an empty buffer reads 0 bytes, which looks like the end of the reply, so
  // the body would be lost without an error.
  void SetBufferSize(uint32_t value) override { bufferSize_ = value; }
  // Counts attempts, not repeats: 1 sends once, while 0 sends nothing and makes the request fail.
  void SetSendTries(uint32_t value) override { sendTries_ = value; }
  void SetResumeEnabled(bool value) override { resumeEnabled_ = value; }
  void SetOnBeforeDownload(TBeforeDownloadEvent value) override { onBeforeDownload_ = std::move(value); }
  rtl::ComPtr<IHttpClient> Clone() override;
  void Reset() override;
  bool Head(const std::string& url, const THttpHeaders* headers) override;
  bool CrackUrl(const std::string& url, TURLParts& parts) override;
  std::string GetTempFileName(const std::string& suffix) override;
  int32_t Download(const std::string& url, const std::string& targetFile, const TDownloadProgressEvent& onProgress,
                   uint32_t tag, const THttpHeaders* headers) override;
  bool DeleteDownloadFiles(const std::string& targetFile) override;
  // Both companion names are the target plus a suffix: "x.7z" gives "x.7z.sdc" and "x.7z.tmp".
  // Deleting and measuring rebuild the names through these two methods, so after a change of
  // suffix, files left by earlier downloads would no longer be found.
  std::string GetConfigFileName(const std::string& targetFile) override { return targetFile + ".sdc"; }
  std::string GetTempDownloadFileName(const std::string& targetFile) override { return targetFile + ".tmp"; }
  uint32_t GetDownloadedSize(const std::string& targetFile) override;
  bool GetString(const std::string& url, const THttpHeaders* headers, std::string& text,
                 THttpResponseInfo* info) override;
  bool GetStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                 THttpResponseInfo* info) override;
  bool PostText(const std::string& url, const THttpHeaders* headers, std::string& text, const std::string& body,
                THttpResponseInfo* info) override;
  bool PostStreamForText(const std::string& url, const THttpHeaders* headers, std::string& text, rtl::Stream* body,
                         THttpResponseInfo* info) override;
  bool PostTextForStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                         const std::string& body, THttpResponseInfo* info) override;
  bool PostStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response, rtl::Stream* body,
                  THttpResponseInfo* info) override;
  bool Request(const std::string& verb, const std::string& url, std::string& text, const std::string& body,
               THttpResponseInfo* info, const THttpHeaders* headers) override;

  // Refers to the live settings, so it shows later changes and must not outlive the client.
  const InternetSettings& Settings() const { return settings_; }
  void SetLastError(const std::string& text) { lastError_ = text; }
  // Whether the one repeat after a short download has been used.
  bool RepeatUsed() const { return repeatUsed_; }
  // Kept in the client because Download makes a new run for each round; a flag inside the run
  // would be lost before the repeat.
  void SetRepeatUsed(bool used) { repeatUsed_ = used; }

private:
  // Both streams and info may be null: no body is sent, the reply is dropped, or the headers are
  // not fetched.
  bool HttpRequest(const std::string& verb, const std::string& url, rtl::Stream* response, rtl::Stream* body,
                   THttpResponseInfo* info, const THttpHeaders* headers);
  bool TextRequest(const std::string& verb, const std::string& url, std::string& text, const std::string& body,
                   THttpResponseInfo* info, const THttpHeaders* headers);

  InternetSettings settings_;
  // These defaults are stated again in Reset, which the constructor calls, so a changed default
  // belongs in both places.
  int64_t maxDownloadSize_ = kDefaultMaxDownloadSize;
  uint32_t bufferSize_ = kDefaultBufferSize;
  uint32_t sendTries_ = 1;
  bool resumeEnabled_ = false;
  TBeforeDownloadEvent onBeforeDownload_;
  // Meaningful only right after a call that failed, as success does not clear it.
  std::string lastError_;
  bool repeatUsed_ = false;
};

// The plug-in's shared client, made on first use.
rtl::ComPtr<IHttpClient> GetHttpClient();

}  // namespace ostrane::appsetup
