// Setting the engine up from the object's settings: request credentials, proxy (HTTP or SOCKS), TLS
// handler, progress events, and the child process when TLS 1 asks for it.

#include <algorithm>

#include "brannoch/http/io_handler.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "rtl/strings.h"

namespace carravel {

// Runs the two steps in order and stops at the first failure. A step records its own exception
// with -1, but Init then replaces it with code 1 and a general text, which is what the caller
// reads.
bool TIdHttpObj::Init() {
  try {
    ClearLastError();
    if (!DoInitConfig()) {
      SetLastError(1, "初始化配置信息失败！");
      return false;
    }
    if (!DoInitObject()) {
      SetLastError(1, "初始化通讯对象失败！");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.Init]") + e.what());
    return false;
  }
}

bool TIdHttpObj::DoInitConfig() {
  try {
    ClearLastError();
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.DoInitConfig]") + e.what());
    return false;
  }
}

bool TIdHttpObj::DoInitObject() {
  try {
    ClearLastError();
    // The handlers and the engine are made once and kept, so a second Init writes the current
    // settings into the same objects.
    if (!socksInfo_) socksInfo_ = std::make_shared<brannoch::TIdSocksInfo>();
    if (!socketHandler_) socketHandler_ = std::make_shared<brannoch::TIdIOHandlerSocket>();
    if (!tlsHandler_) tlsHandler_ = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
    if (!engine_) engine_ = std::make_unique<TZbTLSHttp>();
    BindWorkEvents();
    engine_->HandleRedirects = true;
    engine_->HTTPOptions |= brannoch::hoKeepOrigProtocol;
    engine_->ProtocolVersion = brannoch::TIdHTTPProtocolVersion::pv1_1;
    auto& request = engine_->Request();
    request.Host = s_.host;
    request.URL = s_.url;
    request.Username = s_.userName;
    request.Password = s_.password;
    // The name is trimmed for this test only: a name of blanks turns Basic authentication off,
    // while Username holds it as set.
    request.BasicAuthentication = !rtl::Trim(s_.userName).empty();
    bool socksInUse = false;
    // ApplyProxy has to run before ApplyTls: it fills socksInfo_ and reports through socksInUse
    // whether the TLS handler must go through it.
    if (s_.proxyEnabled) ApplyProxy(socksInUse);
    engine_->UseSocks = socksInUse;
    if (s_.useSSL) ApplyTls(socksInUse);
    engine_->InitPipe("");
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.DoInitObject]") + e.what());
    return false;
  }
}

// A SOCKS proxy is attached to the socket handler, an HTTP proxy is passed to the engine as
// parameters. Any other kind changes nothing and leaves socksInUse as the caller set it, false.
void TIdHttpObj::ApplyProxy(bool& socksInUse) {
  if (s_.proxyKind == common::http_proxy_kind::kSocks4 || s_.proxyKind == common::http_proxy_kind::kSocks5) {
    socksInfo_->Version = s_.proxyKind == common::http_proxy_kind::kSocks4 ? brannoch::TSocksVersion::svSocks4
                                                                           : brannoch::TSocksVersion::svSocks5;
    socksInfo_->Host = s_.proxyHost;
    socksInfo_->Port = s_.proxyPort;
    socksInfo_->Username = s_.proxyUser;
    socksInfo_->Password = s_.proxyPassword;
    socksInfo_->Authentication = rtl::Trim(s_.proxyUser).empty()
                                     ? brannoch::TSocksAuthentication::saNoAuthentication
                                     : brannoch::TSocksAuthentication::saUsernamePassword;
    socketHandler_->TransparentProxy = socksInfo_;
    engine_->SetIOHandler(socketHandler_);
    socksInUse = true;
  } else if (s_.proxyKind == common::http_proxy_kind::kHttp) {
    auto& proxy = engine_->ProxyParams();
    proxy.ProxyServer = s_.proxyHost;
    proxy.ProxyPort = s_.proxyPort;
    proxy.ProxyUsername = s_.proxyUser;
    proxy.ProxyPassword = s_.proxyPassword;
    proxy.BasicAuthentication = !s_.proxyUser.empty();
  }
}

void TIdHttpObj::ApplyTls(bool socksInUse) {
  auto& options = tlsHandler_->SSLOptions;
  options.RootCertFile = s_.rootCertFile;
  options.KeyFile = s_.keyFile;
  options.CertFile = s_.certFile;
  // Values above 3 are held at 3 before the cast, so a sslMethod of 7 is used as 3.
  options.Method = static_cast<brannoch::TIdSSLVersion>(std::min<uint8_t>(s_.sslMethod, 3));
  // The switches join as bits: verifyPeer with verifyClientOnce gives sslvrfPeer and
  // sslvrfClientOnce together, none of them gives 0.
  options.VerifyMode = (s_.verifyPeer ? brannoch::sslvrfPeer : 0) |
                       (s_.failIfNoPeerCert ? brannoch::sslvrfFailIfNoPeerCert : 0) |
                       (s_.verifyClientOnce ? brannoch::sslvrfClientOnce : 0);
  options.VerifyDepth = s_.verifyDepth;
  // The callback reads the settings when the password is asked for, so it sees one set after Init.
  // It holds this, so it must not be called once the object is gone.
  tlsHandler_->OnGetPassword = [this](std::string& password) {
    password = s_.proxyEnabled ? s_.proxyPassword : s_.password;
  };
  // This handler takes the place of the socket handler from ApplyProxy, so it must carry the SOCKS
  // settings itself; nullptr clears those of an earlier setup.
  tlsHandler_->TransparentProxy = socksInUse ? socksInfo_ : nullptr;
  engine_->SetIOHandler(tlsHandler_);
}

// The engine's progress reaches the owner's handler as begin (0), working (1) and end (2).
void TIdHttpObj::BindWorkEvents() {
  // The total comes with the begin event only and is kept for the later ones. A total of 1000 with
  // counts 400 and 1000 reports (1000, 0), (1000, 400), (1000, 1000) and, at the end, (1000,
  // 1000).
  engine_->OnWorkBeginHandler = [this](brannoch::TIdHTTP&, brannoch::TWorkMode, int64_t total) {
    workPosition_ = 0;
    workTotal_ = total;
    if (s_.onWork) s_.onWork(common::http_work_step::kBegin, workTotal_, 0);
  };
  engine_->OnWorkHandler = [this](brannoch::TIdHTTP&, brannoch::TWorkMode, int64_t count) {
    workPosition_ = count;
    if (s_.onWork) s_.onWork(common::http_work_step::kWorking, workTotal_, workPosition_);
  };
  engine_->OnWorkEndHandler = [this](brannoch::TIdHTTP&, brannoch::TWorkMode) {
    if (s_.onWork) s_.onWork(common::http_work_step::kEnd, workTotal_, workPosition_);
  };
}

}  // namespace carravel
