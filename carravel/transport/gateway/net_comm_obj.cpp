/*
 * Sets the object up and supplies the steps that single posts and batches share. Init reads the
 * base address, derives its second form and configures SSL and proxy on the HTTP object, and
 * SwitchArea runs it again for a new area. Before a body goes out, the posting code refreshes the
 * proxy, checks the request, finds its task, then sets the coding and builds the URL. Failures
 * leave their text through SetErrorMsg.
 */
#include "carravel/transport/gateway/net_comm_obj.h"

#include <exception>

#include "carravel/core/carravel_accessors.h"
#include "carravel/transport/gateway/net_comm_base_url.h"
#include "carravel/transport/gateway/net_comm_request.h"
#include "carravel/transport/gateway/net_comm_texts.h"
#include "common/differ_service.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/kelvane/differ_service_intf.h"
#include "host/platform_manager_intf.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

// The number SetProxy takes and ignores.
constexpr int32_t kIgnoredProxyNumber = 120;

// SSL method values of the HTTP object.
constexpr uint8_t kSslV2 = 0;
constexpr uint8_t kSslNegotiated = 1;
constexpr uint8_t kSslV3 = 2;
constexpr uint8_t kTlsV1 = 3;

// An empty or unknown name falls through to the negotiated method, so an area without the setting
// still gets a usable value.
uint8_t SslMethodOfName(const std::string& name) {
  if (rtl::SameText(name, "smSSLv2")) return kSslV2;
  if (rtl::SameText(name, "smSSLv3")) return kSslV3;
  if (rtl::SameText(name, "smTLSv1")) return kTlsV1;
  return kSslNegotiated;
}

// A missing service and a missing option both give an empty string, so the caller cannot tell them
// apart.
std::string RegionalOption(const std::string& key) {
  rtl::ComPtr<kelvane::IDifferService> differ;
  common::GetDifferService("", differ);
  if (differ == nullptr) return "";
  rtl::ComPtr<kelvane::IDifferOption> option;
  differ->GetOption(key, option);
  std::string text;
  if (option != nullptr) option->AsText(text);
  return text;
}

// No value means that the host supplied no parameters, which is kept apart from parameters that
// say not to use a proxy.
std::optional<host::ProxySettings> HostProxySettings() {
  rtl::ComPtr<host::IProxyParams> params;
  common::GetIPlatformManager()->GetProxyParams(0, 0, params);
  if (params == nullptr) return std::nullopt;
  host::ProxySettings settings;
  settings.flag = params->GetFlag();
  settings.useProxy = params->GetUseProxy();
  settings.kind = params->GetKind();
  params->GetHost(settings.host);
  settings.port = params->GetPort();
  params->GetUserName(settings.userName);
  params->GetPassword(settings.password);
  return settings;
}

// Compares every field that HostProxySettings fills, so a changed password alone is enough to have
// the proxy set again. A field added there has to be added here too.
bool SameProxy(const host::ProxySettings& a, const host::ProxySettings& b) {
  return a.useProxy == b.useProxy && a.kind == b.kind && a.host == b.host && a.port == b.port && a.flag == b.flag &&
         a.userName == b.userName && a.password == b.password;
}

}  // namespace

// Init uses the HTTP object, so http_ must be set by the initializer list. The task table is only
// pointed to and has to outlive this object.
TNetCommObj::TNetCommObj(rtl::ComPtr<common::IHttpClient> http, const TTaskObj* tasks)
    : http_(std::move(http)), tasks_(tasks) {
  Init();
}

// The batch buffers go with the object (their queued requests and records released), then the HTTP object.
TNetCommObj::~TNetCommObj() { batches_.clear(); }

// Without the host's services the object is still made (it then fails its requests): no exception
// leaves it here.
void TNetCommObj::Init() {
  try {
    baseUrl_ = RegionalOption("base.host");
    // Task URLs are appended without a separator, so the base has to end in a slash. This comes
    // before the bracketed form is made, which then ends in one as well; an empty option becomes
    // "/".
    if (baseUrl_.empty() || baseUrl_.back() != '/') baseUrl_ += '/';
    bracketedUrl_ = BracketedBaseUrl(baseUrl_);
    if (rtl::SameText(baseUrl_.substr(0, 5), "https")) {
      http_->SetUseSSL(true);
      ApplySslMethod();
    }
    // Forced, because the HTTP object must get its proxy state and its own Init even when the
    // host's settings equal the remembered ones.
    ApplyProxySettings(true);
  } catch (const std::exception& error) {
    common::LogError("[TNetCommObj.Init]异常：" + std::string(error.what()));
  }
}

void TNetCommObj::ApplySslMethod() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  std::string method;
  GetISysDifferService()->GetDifferValue("SSLMethod", area, method);
  http_->SetSSLMethod(SslMethodOfName(method));
}

// A change of the host's proxy settings takes effect at the next request.
void TNetCommObj::ApplyProxySettings(bool force) {
  std::optional<host::ProxySettings> current = HostProxySettings();
  // The settings are compared only when both sides agree on having a value, so proxy_ is never
  // dereferenced while empty. Two absent values count as unchanged.
  const bool changed = current.has_value() != proxy_.has_value() || (current && !SameProxy(*current, *proxy_));
  if (!force && !changed) return;
  // Remembered before being applied, since the calls below read from proxy_; current is moved from
  // and must not be used after this.
  proxy_ = std::move(current);
  if (proxy_ && proxy_->useProxy) {
    http_->SetProxy(static_cast<uint8_t>(proxy_->kind), proxy_->host, proxy_->port, kIgnoredProxyNumber,
                    proxy_->userName, proxy_->password);
  } else {
    http_->SetProxyEnabled(false);
  }
  http_->Init();
}

// The null test has to come first because the others read the request. The task id is trimmed, so
// blanks alone count as empty; the body is not, so a body of blanks passes.
bool TNetCommObj::RequestCheck(common::TRequest* request) {
  common::LogTrace trace("TNetCommObj.RequestCheck");
  if (request == nullptr) {
    SetErrorMsg("请求对象为NULL。");
  } else if (rtl::Trim(request->GetTaskId()).empty()) {
    SetErrorMsg("TaskID不能为空。");
  } else if (request->GetBody().empty()) {
    SetErrorMsg("请求报文不能为空。");
  } else {
    return true;
  }
  return false;
}

// False means an unknown id, with the error text set. A task table that fails to load raises
// instead, and the exception goes on to the caller.
bool TNetCommObj::FindTask(const std::string& taskId, TTaskInfo& task) {
  if (Tasks().Find(taskId, task)) return true;
  SetErrorMsg("请求编号：" + taskId + "不存在");
  return false;
}

// The form is chosen at the moment of the call, so a retry after a flip has to build its URL
// again.
std::string TNetCommObj::UrlOf(const TRequestInfo& info) const {
  return BaseUrlInUse(baseUrl_, bracketedUrl_) + info.url;
}

void TNetCommObj::SetCoding(const TRequestInfo& info) {
  http_->SetCoding(info.responseZip, info.responseEncryption, info.requestEncryption, info.requestZip);
}

std::string TNetCommObj::HttpErrorOrDefault() {
  std::string text = http_->GetLastErrorText();
  return text.empty() ? net_comm_text::kSystemError : text;
}

// Tests the plain form whatever form is selected for posts.
bool TNetCommObj::TestConnection() { return http_->TestConnection(baseUrl_); }

void TNetCommObj::NewRequest(rtl::ComPtr<common::TRequest>& request) { request = rtl::MakeCom<TRequestObj>(); }

// Waits and progress steps process the main thread's window messages: the object belongs there.
void TNetCommObj::NewNetComm(rtl::ComPtr<common::INetCommIntf>& comm) {
  if (!win::IsMainThread()) throw rtl::Exception("通信组件必须在主线程中创建");
  comm = rtl::ComPtr<common::INetCommIntf>(static_cast<common::INetCommIntf*>(new TNetCommObj()));
}

std::string TNetCommObj::GetResponseHeaders() {
  std::string text;
  http_->GetResponseHeaders(text);
  return text;
}

// The caller gives the complete URL: neither the base address nor a task's coding is applied here.
bool TNetCommObj::PlainPost(const std::string& url, const std::string& body, std::string& answer) {
  const bool posted = http_->PostText(url, body, answer);
  if (!posted) SetErrorMsg(http_->GetLastErrorText());
  return posted;
}

bool TNetCommObj::SwitchArea(const std::string& areaCode) {
  rtl::ComPtr<kelvane::IDifferService> differ;
  common::GetDifferService("", differ);
  if (differ == nullptr) return false;
  const bool switched = differ->InitArea(areaCode);
  // Init has to follow InitArea, because it reads the base address and the SSL method of the area
  // now in force. Other communication objects keep their addresses until their own Init runs.
  if (switched) Init();
  return switched;
}

// A table that cannot be loaded answers "" (and is tried again at the next lookup).
std::string TNetCommObj::GetTaskURL(const std::string& taskId) {
  try {
    TTaskInfo task;
    // An unknown task also gives an empty string, and unlike FindTask this leaves the error text
    // alone.
    return Tasks().Find(taskId, task) ? task.request.url : std::string();
  } catch (const std::exception& error) {
    common::LogError("[TNetCommObj.GetTaskURL]异常：" + std::string(error.what()));
    return "";
  }
}

const TTaskObj& TNetCommObj::Tasks() const { return tasks_ != nullptr ? *tasks_ : SharedTaskTable(); }

}  // namespace carravel
