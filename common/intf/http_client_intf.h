#pragma once
// The HTTP object behind the communication object: a general HTTP client (settings, proxy and TLS set-up,
// forms, downloads) whose main road is the gateway request: a JSON body with the gateway's headers,
// signed, compressed, encrypted, posted, its reply decoded. Failures answer false (or 0) and leave a code
// and text readable through the last-error getters; nothing raises except where a comment says so.
// Texts are UTF-8 strings; the bodies and the last error text are byte strings.

#include <cstdint>
#include <functional>
#include <string>

#include "common/intf/http_stream_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace rtl {
class Stream;
}

namespace common {

// Steps of a transfer's progress as the OnWork handler receives them.
namespace http_work_step {
inline constexpr int32_t kBegin = 0;
inline constexpr int32_t kWorking = 1;
inline constexpr int32_t kEnd = 2;
}  // namespace http_work_step

// The owner's progress handler (THttpWorkNotify): step, the transfer's total and its position. The sending
// engine is not passed; a handler captures what it needs.
using THttpWorkNotify = std::function<void(int32_t step, int64_t total, int64_t position)>;

// ProxyKind values.
namespace http_proxy_kind {
inline constexpr uint8_t kHttp = 0;
inline constexpr uint8_t kSocks4 = 1;
inline constexpr uint8_t kSocks5 = 2;
}  // namespace http_proxy_kind

struct IHttpClient : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B090CDDC-4970-4487-9A80-11BCEC534A97}");

  // --- Settings: getters ---
  virtual int32_t GetVerifyDepth() = 0;          // 1
  virtual int32_t GetLastErrorCode() = 0;        // 2
  virtual std::string GetLastErrorText() = 0;    // 3
  virtual int32_t GetUserValue() = 0;            // 4 stored and handed back only
  virtual std::string GetHost() = 0;             // 5
  virtual bool GetFailIfNoPeerCert() = 0;        // 6
  virtual THttpWorkNotify GetOnWork() = 0;       // 7
  virtual std::string GetPassword() = 0;         // 8
  virtual int32_t GetPort() = 0;                 // 9
  virtual uint8_t GetProxyKind() = 0;            // 10 http_proxy_kind
  virtual std::string GetProxyPassword() = 0;    // 11
  virtual int32_t GetProxyPort() = 0;            // 12
  virtual std::string GetProxyHost() = 0;        // 13
  virtual std::string GetProxyUser() = 0;        // 14
  virtual std::string GetRootCertFile() = 0;     // 15
  // 0 SSL 2, 1 SSL 2 or 3, 2 SSL 3, 3 TLS 1 (the last goes through the child process).
  virtual uint8_t GetSSLMethod() = 0;            // 16
  virtual int32_t GetTimeout() = 0;              // 17 seconds
  virtual std::string GetURL() = 0;              // 18
  virtual bool GetProxyEnabled() = 0;            // 19
  virtual std::string GetUserText() = 0;         // 20 stored and handed back only
  virtual std::string GetCertFile() = 0;         // 21
  virtual std::string GetKeyFile() = 0;          // 22
  virtual std::string GetUserName() = 0;         // 23
  virtual bool GetUseSSL() = 0;                  // 24
  virtual bool GetVerifyClientOnce() = 0;        // 25
  virtual bool GetVerifyPeer() = 0;              // 26
  // The engine's custom headers, one "name: value" a line.
  virtual std::string GetRequestHeaders() = 0;   // 27
  virtual int32_t GetResponseCode() = 0;         // 28 HTTP status of the last answer
  virtual std::string GetResponseText() = 0;     // 29 status text of the last answer
  virtual std::string GetTempFolder() = 0;       // 30
  virtual std::string GetDownloadFile() = 0;     // 31
  virtual bool GetDeleteTempFiles() = 0;         // 32
  virtual bool GetConnected() = 0;               // 33 the engine's connection
  virtual bool GetResume() = 0;                  // 34
  virtual std::string GetExtraText() = 0;        // 35 stored and handed back only

  // --- Settings: setters (they reach the engine at the next SetConnection or Init) ---
  virtual void SetVerifyDepth(int32_t value) = 0;                  // 36
  virtual void SetLastErrorCode(int32_t value) = 0;                // 37
  virtual void SetLastErrorText(const std::string& value) = 0;     // 38
  virtual void SetUserValue(int32_t value) = 0;                    // 39
  virtual void SetHost(const std::string& value) = 0;              // 40
  virtual void SetFailIfNoPeerCert(bool value) = 0;                // 41
  virtual void SetOnWork(const THttpWorkNotify& value) = 0;        // 42
  virtual void SetPassword(const std::string& value) = 0;          // 43
  virtual void SetPort(int32_t value) = 0;                         // 44
  virtual void SetProxyKind(uint8_t value) = 0;                    // 45
  virtual void SetProxyPassword(const std::string& value) = 0;     // 46
  virtual void SetProxyPort(int32_t value) = 0;                    // 47
  virtual void SetProxyHost(const std::string& value) = 0;         // 48
  virtual void SetProxyUser(const std::string& value) = 0;         // 49
  virtual void SetRootCertFile(const std::string& value) = 0;      // 50
  virtual void SetSSLMethod(uint8_t value) = 0;                    // 51
  virtual void SetTimeout(int32_t value) = 0;                      // 52 does nothing
  virtual void SetURL(const std::string& value) = 0;               // 53
  virtual void SetProxyEnabled(bool value) = 0;                    // 54
  virtual void SetCertFile(const std::string& value) = 0;          // 55
  virtual void SetKeyFile(const std::string& value) = 0;           // 56
  virtual void SetUserText(const std::string& value) = 0;          // 57
  virtual void SetUserName(const std::string& value) = 0;          // 58
  virtual void SetUseSSL(bool value) = 0;                          // 59
  virtual void SetVerifyClientOnce(bool value) = 0;                // 60
  virtual void SetVerifyPeer(bool value) = 0;                      // 61
  // Lines "name=value": each sets the custom header of that name, up to the first line without a name.
  virtual void SetRequestHeaders(const std::string& lines) = 0;    // 62
  virtual void SetTempFolder(const std::string& value) = 0;        // 63
  virtual void SetDeleteTempFiles(bool value) = 0;                 // 64
  virtual void SetResume(bool value) = 0;                          // 65
  virtual void SetExtraText(const std::string& value) = 0;         // 66

  // --- Operations ---
  virtual rtl::ComPtr<IFormDataEncoder> NewFormEncoder() = 0;  // 67
  virtual rtl::ComPtr<IFormDataDecoder> NewFormDecoder() = 0;  // 68
  // A response object that reads an XML answer (its "data" element decoded from Base64).
  virtual rtl::ComPtr<IJWHttpResponse> NewResponse() = 0;      // 69
  // Stores the connection settings and sets the engine up; the fifth argument is ignored.
  virtual void SetConnection(const std::string& host, const std::string& url, const std::string& password,
                             const std::string& userName, int32_t ignored, int32_t port) = 0;  // 70
  // Stores the proxy settings (texts trimmed) and turns the proxy on; they reach the engine at the next
  // set-up. The fourth argument is ignored.
  virtual void SetProxy(uint8_t kind, const std::string& host, int32_t port, int32_t ignored,
                        const std::string& userName, const std::string& password) = 0;  // 71
  // Sets the engine up from the settings.
  virtual bool Init() = 0;                                   // 72
  // TestConnection of the URL setting.
  virtual bool TestURL() = 0;                                // 73
  // A GET of the URL answered with status 200.
  virtual bool TestConnection(const std::string& url) = 0;  // 74
  // Posts a file and stores the answer in another file.
  virtual bool Post2(const std::string& url, const std::string& sourceFile, bool keepCookie,
                     const std::string& answerFile) = 0;                                       // 75
  virtual bool Post2ToURL(const std::string& file, bool keepCookie) = 0;                      // 76
  // Posts the encoder's multipart body; the answer goes into the response object.
  virtual bool PostForm(const std::string& url, IFormDataEncoder* encoder, bool keepCookie,
                        IResponseData* response) = 0;                                          // 77
  virtual bool PostFormToURL(IFormDataEncoder* encoder, IResponseData* response, bool keepCookie) = 0;  // 78
  // Posts the body as it is, with the custom headers the engine holds, through the child process.
  virtual bool PostText(const std::string& url, const std::string& body, std::string& answer) = 0;  // 79
  // Downloads the URL into the file.
  virtual bool Get(const std::string& url, const std::string& file) = 0;  // 80
  virtual bool GetFromURL(const std::string& file) = 0;                   // 81
  // Stops a resumable download from inside its progress handler; raises elsewhere.
  virtual void Interrupt(bool deletePartialFile) = 0;                     // 82
  // Every setting back to its default; the engine, keys and cookie stay.
  virtual void ResetSettings() = 0;                                       // 83
  virtual void ClearLastError() = 0;                                      // 84
  // The coding words: "GZIP" compresses, "AES" or "BASIC" encrypts (any case); other words do nothing.
  virtual void SetCoding(const std::string& responseZip, const std::string& responseEncryption,
                         const std::string& requestEncryption, const std::string& requestZip) = 0;  // 85
  virtual void UseShortTimeout() = 0;   // 86 read time-out 15 s
  virtual void UseNormalTimeout() = 0;  // 87 read time-out Timeout seconds
  // The gateway request: the body signed, coded and posted; the reply decoded. A call made while the same
  // thread's gateway request is still running answers true with the busy reply (error code "-10008").
  virtual bool PostByJson(const std::string& url, const std::string& body, std::string& reply,
                          bool keepCookie) = 0;                        // 88
  virtual std::string GetSequenceId() = 0;                             // 89
  virtual void SetSequenceId(const std::string& value) = 0;            // 90
  virtual std::string GetLastSequenceId() = 0;                         // 91
  virtual void SetLastSequenceId(const std::string& value) = 0;        // 92
  virtual bool PostByWinInet(const std::string& url, const std::string& body, std::string& reply) = 0;  // 93
  // A new batch of asynchronous posts (ten in parallel at most).
  virtual int32_t NewBatchNo() = 0;                                                                      // 94
  // The next answered request of the batch, undecoded, waiting up to timeoutMs; pending is the number of
  // the batch's requests still unanswered. False when none came in time.
  virtual bool FetchData(int32_t batchNo, rtl::Stream& stream, int32_t timeoutMs, std::string& tag,
                         int32_t& requestHandle, int32_t& pending) = 0;  // 95
  virtual void ClearBatch(int32_t batchNo) = 0;                          // 96
  // The gateway request posted into the batch; its request handle, 0 on failure.
  virtual int32_t AsynPostByJson(int32_t batchNo, const std::string& url, const std::string& body) = 0;  // 97
  // The next answered gateway request of the batch, decoded (timeoutMs 0: the read time-out plus 10 s,
  // 30 s at least).
  virtual bool FetchJsonData(int32_t batchNo, std::string& reply, int32_t& pending, int32_t& requestHandle,
                             bool keepCookie, int32_t timeoutMs) = 0;  // 98
  // The raw header text of the last answer.
  virtual void GetResponseHeaders(std::string& text) = 0;  // 99
};

}  // namespace common
