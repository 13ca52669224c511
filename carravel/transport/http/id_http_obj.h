/*
 * Declares an HTTP client that keeps its settings in one struct and leaves the transport to an
 * engine it owns. The inline accessors mostly read and write that struct, while the last error,
 * the cookie and the response headers sit in members of their own. Status code and text are copied
 * in from the engine, so their getters show the last copy and not the live state. Asynchronous
 * posts leave a record behind, so that a reply fetched later can still be decoded. Callers
 * normally choose the settings first, run the set-up and then start an operation.
 */
#pragma once
// TIdHttpObj: the HTTP object of the base services, over the engine TZbTLSHttp (direct or through the
// child process). Its main road is the gateway request: the body gets the gateway's headers, an HMAC
// Authorization, gzip and AES, is posted, copied under the temporary folder and its reply decoded.
// The settings' getters and setters are here; the operations live in the id_http_obj_*.cpp files by
// concept. Gateway posts, asynchronous posts and fetches take the object's lock; a gateway post that
// the holding thread starts again answers the busy reply.

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "carravel/transport/crypto/aes_cbc.h"
#include "carravel/transport/http/id_http_obj_settings.h"
#include "carravel/transport/http/zb_muti_lock.h"
#include "common/business_object.h"
#include "common/intf/http_client_intf.h"
#include "host/plugin_protocol.h"

namespace brannoch {
class TIdSocksInfo;
class TIdIOHandlerSocket;
class TIdSSLIOHandlerSocketOpenSSL;
}  // namespace brannoch

namespace rtl {
class MemoryStream;
class FileStream;
class Stream;
}

namespace carravel {

class TZbTLSHttp;
// May stay incomplete here, because declaring a function that returns it does not need its
// definition; code that calls the function does.
struct GatewayRequest;

// What an asynchronous gateway post needs to decode its reply when it is fetched.
struct TBufHeaderInfo {
  // Recorded per post, since SetCoding can change the object's coding before the reply is fetched.
  std::string responseZip;
  std::string responseEncryption;
  std::string logFileName;  // the reply copy's name
};

class TIdHttpObj : public common::BusinessObject<common::IHttpClient, common::IBusinessObject> {
public:
  TIdHttpObj();
  // Defined in the source file, where TZbTLSHttp is a complete type. An inline destructor would
  // make every includer try to delete an incomplete type through engine_.
  ~TIdHttpObj() override;

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // --- Settings ---
  int32_t GetVerifyDepth() override { return s_.verifyDepth; }
  // The last error lives outside s_. ClearLastError resets it, and ResetSettings does so by
  // calling that method.
  int32_t GetLastErrorCode() override { return lastErrorCode_; }
  std::string GetLastErrorText() override { return lastErrorText_; }
  int32_t GetUserValue() override { return s_.userValue; }
  std::string GetHost() override { return s_.host; }
  bool GetFailIfNoPeerCert() override { return s_.failIfNoPeerCert; }
  common::THttpWorkNotify GetOnWork() override { return s_.onWork; }
  std::string GetPassword() override { return s_.password; }
  int32_t GetPort() override { return s_.port; }
  uint8_t GetProxyKind() override { return s_.proxyKind; }
  std::string GetProxyPassword() override { return s_.proxyPassword; }
  int32_t GetProxyPort() override { return s_.proxyPort; }
  std::string GetProxyHost() override { return s_.proxyHost; }
  std::string GetProxyUser() override { return s_.proxyUser; }
  std::string GetRootCertFile() override { return s_.rootCertFile; }
  uint8_t GetSSLMethod() override { return s_.sslMethod; }
  int32_t GetTimeout() override { return s_.timeout; }
  std::string GetURL() override { return s_.url; }
  bool GetProxyEnabled() override { return s_.proxyEnabled; }
  std::string GetUserText() override { return s_.userText; }
  std::string GetCertFile() override { return s_.certFile; }
  std::string GetKeyFile() override { return s_.keyFile; }
  std::string GetUserName() override { return s_.userName; }
  bool GetUseSSL() override { return s_.useSSL; }
  bool GetVerifyClientOnce() override { return s_.verifyClientOnce; }
  bool GetVerifyPeer() override { return s_.verifyPeer; }
  // Reads the engine's custom headers directly, so there is no second copy in s_ to keep in step.
  std::string GetRequestHeaders() override;
  // Shows what TakeAnswerStatus copied last, which may be older than the engine's own state.
  int32_t GetResponseCode() override { return s_.responseCode; }
  std::string GetResponseText() override { return s_.responseText; }
  std::string GetTempFolder() override { return s_.tempFolder; }
  std::string GetDownloadFile() override { return s_.downloadFile; }
  bool GetDeleteTempFiles() override { return s_.deleteTempFiles; }
  // Asks the engine at the time of the call, unlike the stored values around it.
  bool GetConnected() override;
  bool GetResume() override { return s_.resume; }
  std::string GetExtraText() override { return s_.extraText; }

  // The inline setters below only store a value and do not touch the engine. SetRequestHeaders is
  // different and writes to the engine at once.
  void SetVerifyDepth(int32_t value) override { s_.verifyDepth = value; }
  // Code and text have separate setters here, so a caller that changes one should set the other as
  // well. Inside the class, SetLastError changes both together.
  void SetLastErrorCode(int32_t value) override { lastErrorCode_ = value; }
  void SetLastErrorText(const std::string& value) override { lastErrorText_ = value; }
  void SetUserValue(int32_t value) override { s_.userValue = value; }
  void SetHost(const std::string& value) override { s_.host = value; }
  void SetFailIfNoPeerCert(bool value) override { s_.failIfNoPeerCert = value; }
  void SetOnWork(const common::THttpWorkNotify& value) override { s_.onWork = value; }
  void SetPassword(const std::string& value) override { s_.password = value; }
  void SetPort(int32_t value) override { s_.port = value; }
  void SetProxyKind(uint8_t value) override { s_.proxyKind = value; }
  void SetProxyPassword(const std::string& value) override { s_.proxyPassword = value; }
  void SetProxyPort(int32_t value) override { s_.proxyPort = value; }
  void SetProxyHost(const std::string& value) override { s_.proxyHost = value; }
  void SetProxyUser(const std::string& value) override { s_.proxyUser = value; }
  void SetRootCertFile(const std::string& value) override { s_.rootCertFile = value; }
  void SetSSLMethod(uint8_t value) override { s_.sslMethod = value; }
  // The argument is ignored. The engine's read timeout is switched with UseShortTimeout and
  // UseNormalTimeout.
  void SetTimeout(int32_t) override {}
  void SetURL(const std::string& value) override { s_.url = value; }
  // Turns the proxy off or on without losing its host, port and login; SetProxy turns it on by
  // itself.
  void SetProxyEnabled(bool value) override { s_.proxyEnabled = value; }
  void SetCertFile(const std::string& value) override { s_.certFile = value; }
  void SetKeyFile(const std::string& value) override { s_.keyFile = value; }
  void SetUserText(const std::string& value) override { s_.userText = value; }
  void SetUserName(const std::string& value) override { s_.userName = value; }
  void SetUseSSL(bool value) override { s_.useSSL = value; }
  void SetVerifyClientOnce(bool value) override { s_.verifyClientOnce = value; }
  void SetVerifyPeer(bool value) override { s_.verifyPeer = value; }
  // Adds or replaces the named headers one by one and does not clear the others first.
  void SetRequestHeaders(const std::string& lines) override;
  void SetTempFolder(const std::string& value) override { s_.tempFolder = value; }
  void SetDeleteTempFiles(bool value) override { s_.deleteTempFiles = value; }
  void SetResume(bool value) override { s_.resume = value; }
  void SetExtraText(const std::string& value) override { s_.extraText = value; }

  // --- Operations ---
  rtl::ComPtr<common::IFormDataEncoder> NewFormEncoder() override;
  rtl::ComPtr<common::IFormDataDecoder> NewFormDecoder() override;
  rtl::ComPtr<common::IJWHttpResponse> NewResponse() override;
  // Stores the connection values and then runs the object's set-up, so other settings that the
  // set-up should see have to be stored before this call.
  void SetConnection(const std::string& host, const std::string& url, const std::string& password,
                     const std::string& userName, int32_t ignored, int32_t port) override;
  void SetProxy(uint8_t kind, const std::string& host, int32_t port, int32_t ignored, const std::string& userName,
                const std::string& password) override;
  bool Init() override;
  // Tests the stored address, so SetURL or SetConnection has to come first.
  bool TestURL() override { return TestConnection(s_.url); }
  bool TestConnection(const std::string& url) override;
  bool Post2(const std::string& url, const std::string& sourceFile, bool keepCookie,
             const std::string& answerFile) override;
  bool Post2ToURL(const std::string& file, bool keepCookie) override;
  bool PostForm(const std::string& url, common::IFormDataEncoder* encoder, bool keepCookie,
                common::IResponseData* response) override;
  // The response comes before keepCookie here, the other way round from PostForm.
  bool PostFormToURL(common::IFormDataEncoder* encoder, common::IResponseData* response, bool keepCookie) override;
  bool PostText(const std::string& url, const std::string& body, std::string& answer) override;
  bool Get(const std::string& url, const std::string& file) override;
  // Downloads from the stored address by handing s_.url to Get.
  bool GetFromURL(const std::string& file) override;
  void Interrupt(bool deletePartialFile) override;
  // Refills s_ with defaults, including the temporary folder and the configured root certificate.
  // It also clears the last error and the work total, but leaves the engine, the cookie and the
  // keys alone.
  void ResetSettings() override;
  void ClearLastError() override;
  void SetCoding(const std::string& responseZip, const std::string& responseEncryption,
                 const std::string& requestEncryption, const std::string& requestZip) override;
  void UseShortTimeout() override;
  void UseNormalTimeout() override;
  bool PostByJson(const std::string& url, const std::string& body, std::string& reply, bool keepCookie) override;
  std::string GetSequenceId() override { return s_.sequenceId; }
  void SetSequenceId(const std::string& value) override { s_.sequenceId = value; }
  std::string GetLastSequenceId() override { return s_.lastSequenceId; }
  void SetLastSequenceId(const std::string& value) override { s_.lastSequenceId = value; }
  bool PostByWinInet(const std::string& url, const std::string& body, std::string& reply) override;
  int32_t NewBatchNo() override;
  // A zero or negative timeout still makes one pass over the batch. On true, the stream receives
  // the body and tag the text kept with the request; on false, nothing is written to the stream.
  bool FetchData(int32_t batchNo, rtl::Stream& stream, int32_t timeoutMs, std::string& tag, int32_t& requestHandle,
                 int32_t& pending) override;
  // Also drops the batch's reply records, so replies of this batch can no longer be decoded
  // afterwards.
  void ClearBatch(int32_t batchNo) override;
  int32_t AsynPostByJson(int32_t batchNo, const std::string& url, const std::string& body) override;
  // Here pending comes before requestHandle, while FetchData has them the other way round. Both
  // are int32_t references, so a mix-up compiles without complaint.
  bool FetchJsonData(int32_t batchNo, std::string& reply, int32_t& pending, int32_t& requestHandle, bool keepCookie,
                     int32_t timeoutMs) override;
  void GetResponseHeaders(std::string& text) override { text = responseHeaders_; }

  // The engine, for the communication object's set-up and for tests.
  TZbTLSHttp& Engine() { return *engine_; }
  // Refers to the member itself, which KeepCookie overwrites, so a caller that needs the value
  // beyond the next exchange should copy it.
  const std::string& Cookie() const { return cookie_; }

private:
  // id_http_obj_init.cpp
  bool DoInitConfig();
  // SetConnection runs this as its last step, once the new values are in s_.
  bool DoInitObject();
  // The flag set here has the same meaning as the parameter of ApplyTls, so the proxy has to be
  // settled before TLS.
  void ApplyProxy(bool& socksInUse);
  void ApplyTls(bool socksInUse);
  void BindWorkEvents();

  // id_http_obj_request.cpp: the last error and ResponseCode cleared, the request's headers set in the
  // engine, its body coded, the request copy written; the coded body ("" when coding failed).
  std::string PrepareGatewayRequest(const std::string& url, const std::string& body, std::string& sequenceId);
  GatewayRequest BuildRequest(const std::string& url, const std::string& body, const std::string& sequenceId);
  std::string GetEncryptStr(const std::string& body, const std::string& codedByAes);

  // id_http_obj_reply.cpp
  bool DealResponseStream(std::string_view bytes, const std::string& logFileName,
                          const std::string& responseEncryption, const std::string& responseZip, std::string& reply);

  // id_http_obj_basic.cpp: the host's file cipher under the "BASIC" pass phrase.
  bool BasicEncrypt(const std::string& bytes, std::string& cipher);
  bool BasicDecrypt(const std::string& bytes, std::string& plain);

  // id_http_obj_copies.cpp
  std::string CopyRoot();
  std::string CopyFolderOf(const std::string& kind);
  void WriteCopyFile(const std::string& kind, const std::string& fileName, std::string_view bytes);
  std::string BasicStem(const std::string& kind);
  // The copies' folder of the current company and month.
  std::string MonthFolderPath();

  // id_http_obj_errors.cpp: code 1 and the text of the engine's failure kind.
  void SetConnectionError(const std::exception& failure);
  // Replaces code and text together, so that the two getters describe the same failure.
  void SetLastError(int32_t code, const std::string& text);
  void TakeAnswerStatus();
  // Overwrites the kept cookie with the Set-Cookie values of the engine's current response;
  // nothing is merged with the earlier one.
  void KeepCookie();

  // id_http_obj_text.cpp
  void DropForeignGatewayHeaders(const std::string& url);

  // id_http_obj_download.cpp: the resumable path's decision and its chunked transfer.
  struct ResumePlan;
  // The plan is passed by reference through the decision and the transfer, so both work on the
  // same object.
  bool PlanResume(const std::string& url, const std::string& target, ResumePlan& plan);
  void FetchChunks(const std::string& url, rtl::Stream& file, ResumePlan& plan);
  // The file goes out through a reference to a unique_ptr, so the caller owns the stream and
  // decides when it is closed.
  void FetchResumable(const std::string& url, const std::string& target, std::unique_ptr<rtl::FileStream>& out,
                      ResumePlan& plan);
  bool GetFailed(const std::string& url, const std::string& target, const std::exception& failure);
  void ReportWork(int32_t step, int64_t position);

  // id_http_obj_upload.cpp: the common file post (three tries on a dropped connection).
  bool FilePost(const std::string& url, const std::string& tryLabel, rtl::Stream& source, rtl::Stream& answer,
                bool keepCookie);
  bool SendFormCopies(const std::string& url, common::IFormDataEncoder& encoder, bool keepCookie,
                      common::IResponseData* response);
  void SetFormHeaders(common::IFormDataEncoder& encoder);

  // id_http_obj_wininet.cpp
  void SetWinInetProxyLogin(uintptr_t request);
  // The request handle travels as an integer, which keeps WinInet's own types out of this header.
  std::string SendByWinInet(uintptr_t request, const std::string& coded);
  std::string ReadWinInetAnswer(uintptr_t request);

  // id_http_obj_post.cpp: the records of asynchronous posts, by the decimal tag the engine carries.
  int64_t KeepBufHeader(int32_t batchNo, const TBufHeaderInfo& info);
  bool TakeBufHeader(const std::string& tag, TBufHeaderInfo& info);
  // For callers that have no use for the record's content.
  void TakeBufHeader(const std::string& tag);
  // ClearBatch calls this right after the engine has dropped its side of the batch.
  void DropBufHeaders(int32_t batchNo);
  TBufHeaderInfo UnnamedReplyInfo();

  // Holds nearly everything the accessors expose. ResetSettings refills it as a whole, so a value
  // that must survive a reset belongs in a member outside it.
  HttpSettings s_;
  std::unique_ptr<TZbMutiLock> lock_;
  // Created in the constructor and released only in the destructor, so methods use it without a
  // null test.
  std::unique_ptr<TZbTLSHttp> engine_;
  // This and the two handlers below are still empty when the constructor ends. They are shared
  // pointers, so another holder can keep a handler alive after this object lets go.
  std::shared_ptr<brannoch::TIdSocksInfo> socksInfo_;
  std::shared_ptr<brannoch::TIdIOHandlerSocket> socketHandler_;
  std::shared_ptr<brannoch::TIdSSLIOHandlerSocketOpenSSL> tlsHandler_;
  // Derived from the host's application code. The secret and the key are chosen by it, so a change
  // here calls for renewing all three.
  std::string appId_;
  std::string secret_;
  // The last value the constructor derives. When a step of that work throws, this is not assigned
  // and keyFailure_ keeps the reason.
  AesKey key_{};
  std::string keyFailure_;  // why the AES key is missing; a gateway request then fails with it
  std::string cookie_;
  int32_t lastErrorCode_ = 0;
  std::string lastErrorText_;
  // The year and month as six digits, taken from the clock when the object is created.
  std::string monthFolder_;
  std::string responseHeaders_;
  std::string gatewayOrigin_;  // host:port of the last gateway request
  // ResetSettings sets this back to 0. Total and position are 64-bit, so transfers beyond 2 GB
  // still fit.
  int64_t workTotal_ = 0;
  int64_t workPosition_ = 0;
  bool interruptRequested_ = false;
  bool inTransfer_ = false;  // inside the resumable download's chunk loop

  // Not recursive, unlike the batch list's mutex: a method that holds it must not call another
  // that locks it, or the thread blocks itself.
  std::mutex bufLock_;
  int64_t nextBufId_ = 0;
  // The map is keyed by record id, so each record carries its batch number; otherwise the records
  // of one batch could not be picked out when it is cleared.
  struct BatchBufHeader {
    int32_t batchNo;
    TBufHeaderInfo info;
  };
  // The key written in decimal is the tag the engine carries: record 17 belongs to tag "17".
  std::map<int64_t, BatchBufHeader> bufHeaders_;
};

// The extern declaration gives the constant external linkage. A const object at namespace scope
// would otherwise be local to id_http_obj.cpp, so that file has to include this header before the
// definition.
extern const host::ServiceClassRef kIdHttpObjClass;

}  // namespace carravel
