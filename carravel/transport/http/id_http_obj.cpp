/*
 * Sets up the HTTP object and carries out its simpler operations, mostly by storing settings or
 * passing calls to the engine. The constructor creates the lock and the engine, fills the default
 * settings and then derives the gateway's keys. Batch calls go to the engine, with the object's
 * own reply records cleared alongside. After an exchange, TakeAnswerStatus and KeepCookie copy
 * what later callers need out of the engine.
 */
#include "carravel/transport/http/id_http_obj.h"

#include "brannoch/http/io_handler.h"
#include "carravel/core/module_path.h"
#include "carravel/transport/form_encoder.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/http/response.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/memory_stream.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"

namespace carravel {

const host::ServiceClassRef kIdHttpObjClass = host::MakeServiceClass<TIdHttpObj, common::IHttpClient>("TIdHttpObj");

namespace {

constexpr int kEngineReadTimeoutMs = 120000;
constexpr int kShortReadTimeoutMs = 15000;
constexpr int32_t kMaxParallelInBatch = 10;
constexpr int kReceiveBufferBytes = 1 << 20;  // a resumable download's chunk

std::string HostAppCode() {
  std::string code;
  common::GetIPlatformManager()->GetAppCode(code);
  return code;
}

}  // namespace

TIdHttpObj::TIdHttpObj() : lock_(std::make_unique<TZbMutiLock>()), engine_(std::make_unique<TZbTLSHttp>()) {
  engine_->ReadTimeout = kEngineReadTimeoutMs;
  engine_->RecvBufferSize = kReceiveBufferBytes;
  // Kept in seconds while the engine counts milliseconds: 120000 becomes 120, and UseNormalTimeout
  // multiplies it back.
  s_.timeout = kEngineReadTimeoutMs / 1000;
  ResetSettings();
  try {
    // The order matters, because the secret and the key are both looked up by appId_. A throw
    // skips the remaining steps and leaves their members as they were.
    appId_ = GatewayAppId(HostAppCode());
    secret_ = SigningSecret(CarravelSettingsFile(), appId_);
    key_ = AesKeyFromText(AesKeyText(appId_));
  } catch (const std::exception& e) {
    // The object still serves plain requests; a gateway request reports this.
    keyFailure_ = e.what();
    common::LogError("[TIdHttpObj.Create]" + keyFailure_);
  }
  monthFolder_ = rtl::FormatDateTime("yyyymm", rtl::Now());
}

TIdHttpObj::~TIdHttpObj() {
  // The handlers are shared pointers, so these resets drop only this object's references. The
  // engine goes after them and the lock last.
  tlsHandler_.reset();
  socksInfo_.reset();
  socketHandler_.reset();
  engine_.reset();
  lock_.reset();
}

const common::BusinessPropertyTableBase& TIdHttpObj::PublishedProperties() const {
  // Built on the first call and shared by all objects of the class.
  static const common::BusinessPropertyTable<TIdHttpObj> table("TIdHttpObj", TBusinessObject::Table());
  return table;
}

std::string TIdHttpObj::GetRequestHeaders() { return engine_->Request().CustomHeaders.Text(); }

void TIdHttpObj::SetRequestHeaders(const std::string& lines) {
  rtl::StringList list;
  list.SetText(lines);
  for (int i = 0; i < list.Count(); ++i) {
    const std::string name = rtl::Trim(list.Names(i));
    // The first line without a name ends the import, and lines after it are not applied. Headers
    // the text does not mention stay in the engine.
    if (name.empty()) break;
    engine_->Request().CustomHeaders.SetValue(name, rtl::Trim(list.ValueFromIndex(i)));
  }
}

bool TIdHttpObj::GetConnected() { return engine_->Connected(); }

// The namespace qualifier is needed: a bare NewFormEncoder() would find this method and call
// itself without end.
rtl::ComPtr<common::IFormDataEncoder> TIdHttpObj::NewFormEncoder() { return carravel::NewFormEncoder(); }
rtl::ComPtr<common::IFormDataDecoder> TIdHttpObj::NewFormDecoder() { return carravel::NewFormDecoder(); }
rtl::ComPtr<common::IJWHttpResponse> TIdHttpObj::NewResponse() { return NewJWHttpResponse(); }

void TIdHttpObj::SetConnection(const std::string& host, const std::string& url, const std::string& password,
                               const std::string& userName, int32_t, int32_t port) {
  s_.host = host;
  s_.url = url;
  s_.password = password;
  s_.userName = userName;
  s_.port = port;
  // Runs after the fields are stored, so that it can work from the new values.
  DoInitObject();
}

void TIdHttpObj::SetProxy(uint8_t kind, const std::string& host, int32_t port, int32_t, const std::string& userName,
                          const std::string& password) {
  s_.proxyKind = kind;
  s_.proxyHost = rtl::Trim(host);
  s_.proxyPort = port;
  s_.proxyUser = rtl::Trim(userName);
  s_.proxyPassword = rtl::Trim(password);
  // Giving a proxy also switches it on. Unlike SetConnection, this only stores values and does not
  // run DoInitObject.
  s_.proxyEnabled = true;
}

void TIdHttpObj::ResetSettings() {
  ClearLastError();
  workTotal_ = 0;
  ResetHttpSettings(s_, DefaultHttpTempFolder(), ConfiguredRootCertFile(CarravelSettingsFile(), GetModulePath()));
}

void TIdHttpObj::ClearLastError() {
  lastErrorCode_ = 0;
  lastErrorText_.clear();
}

void TIdHttpObj::SetCoding(const std::string& responseZip, const std::string& responseEncryption,
                           const std::string& requestEncryption, const std::string& requestZip) {
  // The four values are all strings, so the compiler would not notice a changed order.
  s_.coding = BodyCoding{responseZip, responseEncryption, requestEncryption, requestZip};
}

// Changes the engine only; s_.timeout stays, which lets UseNormalTimeout restore the longer wait.
void TIdHttpObj::UseShortTimeout() { engine_->ReadTimeout = kShortReadTimeoutMs; }
void TIdHttpObj::UseNormalTimeout() { engine_->ReadTimeout = s_.timeout * 1000; }

int32_t TIdHttpObj::NewBatchNo() { return engine_->InitBatchParam(kMaxParallelInBatch); }
void TIdHttpObj::ClearBatch(int32_t batchNo) {
  // The engine's entries and the reply records are kept separately under the same batch number, so
  // both must be dropped.
  engine_->ClearBatchReqs(batchNo);
  DropBufHeaders(batchNo);
}

bool TIdHttpObj::FetchData(int32_t batchNo, rtl::Stream& stream, int32_t timeoutMs, std::string& tag,
                           int32_t& requestHandle, int32_t& pending) {
  rtl::MemoryStream body;
  // The engine takes pending before requestHandle, the reverse of this method. A negative timeout
  // is raised to 0 first, since -1 cast to unsigned would mean a wait of about 49 days.
  const bool fetched =
      engine_->FetchData(batchNo, body, pending, requestHandle, tag, static_cast<uint32_t>(std::max(timeoutMs, 0)));
  // The caller's stream is written only on success.
  if (fetched) body.SaveToStream(stream);
  return fetched;
}

bool TIdHttpObj::GetFromURL(const std::string& file) { return Get(s_.url, file); }

void TIdHttpObj::SetLastError(int32_t code, const std::string& text) {
  lastErrorCode_ = code;
  lastErrorText_ = text;
}

void TIdHttpObj::TakeAnswerStatus() {
  // The getters read these copies, so they do not change until this method runs again.
  s_.responseCode = engine_->ResponseCode();
  s_.responseText = engine_->ResponseText();
}

void TIdHttpObj::KeepCookie() { cookie_ = engine_->Response().RawHeaders.Values("Set-Cookie"); }

}  // namespace carravel
