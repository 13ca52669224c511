/*
 * Carries out HTTP requests over WinINet and hands file downloads to DownloadRun. The text and
 * stream variants all end in HttpRequest, which opens a fresh connection from the current
 * settings, adds the headers, sends, and reads the reply block by block; the text variants only
 * wrap strings in memory streams. A failed request returns false and leaves its message in
 * lastError_, which a later success does not clear. Callers either share one client through
 * GetHttpClient or take a Clone to configure on its own.
 */
#include "ostrane/appsetup/http_client.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

#include "ostrane/appsetup/download_run.h"
#include "ostrane/appsetup/http_request.h"
#include "ostrane/appsetup/internet_connection.h"
#include "ostrane/appsetup/url_encoding.h"
#include "rtl/clock.h"
#include "rtl/memory_stream.h"
#include "rtl/stream.h"
#include "rtl/strings.h"
#include "win/error_message.h"
#include "win/last_error.h"
#include "win/module.h"
#include "win/path.h"

namespace ostrane::appsetup {

namespace {

// Passes its own address so that the module looked up is the one holding this code. The name goes
// into the default settings.
std::string ModuleName() {
  const std::string path = win::GetModuleFileName(win::HInstanceOf(reinterpret_cast<const void*>(&ModuleName)));
  return std::filesystem::path(path).filename().string();
}

// A new GUID in its braced text form.
std::string NewGuidText() {
  static std::mutex lock;
  static std::random_device device;
  unsigned char bytes[16];
  {
    // The random device is shared by all threads, so drawing the bytes is serialised.
    std::lock_guard guard(lock);
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  // Marks the bytes as a random (version 4) GUID: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8
  // becomes 0xBF.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = "{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text + "}";
}

// Takes the body from the stream's current position, not from its start: size 100 at position 40
// sends 60 bytes. A null or exhausted stream gives an empty body.
std::string StreamBody(rtl::Stream* body) {
  if (!body) return {};
  const int64_t left = body->Size() - body->Seek(0, rtl::SeekOrigin::Current);
  if (left <= 0) return {};
  std::string bytes(static_cast<size_t>(left), '\0');
  bytes.resize(body->Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

THttpClient::THttpClient() { Reset(); }

// Copies the configuration only; the copy starts with no last error and with its repeat unused.
rtl::ComPtr<IHttpClient> THttpClient::Clone() {
  auto copy = rtl::MakeCom<THttpClient>();
  copy->settings_ = settings_;
  copy->maxDownloadSize_ = maxDownloadSize_;
  copy->bufferSize_ = bufferSize_;
  copy->sendTries_ = sendTries_;
  copy->resumeEnabled_ = resumeEnabled_;
  copy->onBeforeDownload_ = onBeforeDownload_;
  return rtl::ComPtr<IHttpClient>(copy.Get());
}

// Restores the configuration but leaves lastError_ and the repeat flag as they are.
void THttpClient::Reset() {
  settings_ = InternetSettings{ModuleName(), 1, 60000, "", "", ""};
  maxDownloadSize_ = kDefaultMaxDownloadSize;
  bufferSize_ = kDefaultBufferSize;
  sendTries_ = 1;
  resumeEnabled_ = false;
  onBeforeDownload_ = nullptr;
}

bool THttpClient::CrackUrl(const std::string& url, TURLParts& parts) { return CrackUrlParts(url, parts); }

std::string THttpClient::GetTempFileName(const std::string& suffix) {
  // The user's private temporary folder, not a shared one named by the environment.
  static const std::string folder = win::GetTempPath();
  // Only a name is made, no file. The parts are joined as they stand, so the folder has to end
  // with its separator.
  return folder + NewGuidText() + suffix;
}

int32_t THttpClient::Download(const std::string& url, const std::string& targetFile,
                              const TDownloadProgressEvent& onProgress, uint32_t tag, const THttpHeaders* headers) {
  // Callers name the file the Windows way ("Setup\\x.7z"); the run writes through the standard library.
  const std::string target = win::ResolvePath(targetFile);
  // Each round builds a new run, so whatever must outlast a round has to be kept in the client or
  // on disk. The first run that leaves no repeat pending supplies the result.
  for (;;) {
    DownloadRun run(*this, url, target, onProgress, tag, headers);
    const int32_t result = run.Run();
    if (!run.RepeatPending()) return result;
    rtl::Sleep(1000);
  }
}

bool THttpClient::DeleteDownloadFiles(const std::string& targetFile) {
  for (const std::string& name : {targetFile, GetTempDownloadFileName(targetFile), GetConfigFileName(targetFile)}) {
    if (win::FileExists(name)) win::DeleteFile(name);
  }
  return true;
}

// The partial file takes precedence: while "x.7z.tmp" exists its size is reported, even if "x.7z"
// is there too. A size that cannot be read gives 0.
uint32_t THttpClient::GetDownloadedSize(const std::string& targetFile) {
  std::error_code error;
  const std::string temporary = win::ResolvePath(GetTempDownloadFileName(targetFile));
  const std::string name = win::FileExists(temporary) ? temporary : win::ResolvePath(targetFile);
  const auto size = std::filesystem::file_size(name, error);
  return error ? 0 : static_cast<uint32_t>(size);
}

bool THttpClient::HttpRequest(const std::string& verb, const std::string& url, rtl::Stream* response,
                              rtl::Stream* body, THttpResponseInfo* info, const THttpHeaders* headers) {
  try {
    // Emptied before connecting, so a failed request cannot leave an earlier reply in the stream.
    if (response) response->SetSize(0);
    InternetConnection connection;
    std::string error;
    if (!connection.Open(EncodeRequestUrl(url), Settings(), error)) {
      lastError_ = error;
      return false;
    }
    // The namespace is needed because inside this class the plain name means the member function.
    appsetup::HttpRequest request(connection, verb, connection.ObjectPath());
    if (!request.IsOpen() || !request.AddHeaders(headers, false, 0)) {
      lastError_ = "组织请求头失败！";
      return false;
    }
    if (!request.Send(sendTries_, StreamBody(body), error)) {
      lastError_ = "发送请求失败:" + error;
      return false;
    }
    if (info) {
      if (!request.RawHeaders(info->RawHeaders)) {
        lastError_ = "获取响应头失败:" + win::SysErrorMessage(win::GetLastError());
        return false;
      }
      // Cleared first, so that no old date stays behind should the conversion throw.
      info->LastModified = 0;
      info->LastModified = request.LastModified();
    }
    // A HEAD reply has no body; the headers have already been handed over by now.
    if (rtl::SameText(verb, "HEAD")) return true;
    std::vector<char> buffer(bufferSize_);
    for (;;) {
      win::DWORD read = 0;
      if (!win::InternetReadFile(request.Handle(), buffer.data(), static_cast<win::DWORD>(buffer.size()), &read)) {
        lastError_ = "读取响应报文失败：" + win::SysErrorMessage(win::GetLastError());
        return false;
      }
      // A successful read of 0 bytes marks the end of the body. Without a response stream the body
      // is still read to here, then dropped.
      if (read == 0) return true;
      if (response && response->Write(buffer.data(), read) != read) {
        lastError_ = "将响应报文写入流失败：" + win::SysErrorMessage(win::GetLastError());
        return false;
      }
    }
  } catch (const std::exception& e) {
    lastError_ = std::string("[THttpClient._HttpRequest]") + e.what();
    return false;
  }
}

// The text is replaced on failure too, and then holds whatever arrived before the break.
bool THttpClient::TextRequest(const std::string& verb, const std::string& url, std::string& text,
                              const std::string& body, THttpResponseInfo* info, const THttpHeaders* headers) {
  rtl::MemoryStream response;
  rtl::MemoryStream sent(body);
  const bool done = HttpRequest(verb, url, &response, &sent, info, headers);
  text = std::string(response.Bytes());
  return done;
}

// True means the server answered 200 or 206, the statuses Send accepts.
bool THttpClient::Head(const std::string& url, const THttpHeaders* headers) {
  return HttpRequest("HEAD", url, nullptr, nullptr, nullptr, headers);
}

bool THttpClient::GetString(const std::string& url, const THttpHeaders* headers, std::string& text,
                            THttpResponseInfo* info) {
  return TextRequest("GET", url, text, "", info, headers);
}

bool THttpClient::GetStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                            THttpResponseInfo* info) {
  return HttpRequest("GET", url, response, nullptr, info, headers);
}

bool THttpClient::PostText(const std::string& url, const THttpHeaders* headers, std::string& text,
                           const std::string& body, THttpResponseInfo* info) {
  return TextRequest("POST", url, text, body, info, headers);
}

bool THttpClient::PostStreamForText(const std::string& url, const THttpHeaders* headers, std::string& text,
                                    rtl::Stream* body, THttpResponseInfo* info) {
  rtl::MemoryStream response;
  const bool done = HttpRequest("POST", url, &response, body, info, headers);
  text = std::string(response.Bytes());
  return done;
}

bool THttpClient::PostTextForStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                                    const std::string& body, THttpResponseInfo* info) {
  rtl::MemoryStream sent(body);
  return HttpRequest("POST", url, response, &sent, info, headers);
}

bool THttpClient::PostStream(const std::string& url, const THttpHeaders* headers, rtl::Stream* response,
                             rtl::Stream* body, THttpResponseInfo* info) {
  return HttpRequest("POST", url, response, body, info, headers);
}

// The verb is passed on as given; "HEAD" in any letter case leaves the text empty.
bool THttpClient::Request(const std::string& verb, const std::string& url, std::string& text, const std::string& body,
                          THttpResponseInfo* info, const THttpHeaders* headers) {
  return TextRequest(verb, url, text, body, info, headers);
}

rtl::ComPtr<IHttpClient> GetHttpClient() {
  static std::mutex lock;
  static rtl::ComPtr<IHttpClient> shared;
  // Guards the creation, so two threads asking at once get the same client.
  std::lock_guard guard(lock);
  if (!shared) shared = rtl::ComPtr<IHttpClient>(rtl::MakeCom<THttpClient>().Get());
  return shared;
}

}  // namespace ostrane::appsetup
