/*
 * Hosts a web page in the embedded browser and answers the calls it makes. FormShow starts the
 * browser application, then CreatePage creates the page, installs the navigation guard and opens
 * the configured address. Page events arrive in OnPageCall, which sets the caption or passes the
 * call to the asynchronous or synchronous answer method. origin_ ties these together: both the
 * guard and the identity check compare against it. ReleasePage undoes the start and runs from
 * FormClose as well as from the destructor.
 */
#include "velquor/certificate/wszm/wszmdy_web_view.h"

#include <vector>

#include "common/global_var_accessor.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "forms/FrmWszmdyWeb_bind.h"
#include "host/zolvane/cef_navigation_guard_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "velquor/certificate/browser_app_binding.h"
#include "velquor/certificate/web_print_address.h"
#include "velquor/certificate/web_print_page.h"
#include "velquor/core/velquor_settings.h"
#include "velquor/core/view_registry.h"

namespace velquor {

namespace {

constexpr char kRuntimeFailed[] = "安装功能组件包失败！";
constexpr char kInitFailed[] = "初始化Web失败！";
constexpr char kNotHttps[] = "完税证明打印地址未配置或不是https地址，页面不予打开。";
constexpr char kUserInfoFunction[] = "getUserInfo";

// Registers the view under its menu code during static initialisation.
[[maybe_unused]] const bool webPrintViewRegistered = [] {
  RegisterViewClass(&TFrmWszmdyWeb::StaticClass(), ViewId(kWebPrintMenuCode));
  return true;
}();

std::vector<std::string> Arguments(zolvane::ICefRequest& request) {
  std::vector<std::string> arguments;
  for (int32_t i = 0; i < request.ArgumentCount(); ++i) arguments.push_back(request.Argument(i));
  return arguments;
}

}  // namespace

TFrmWszmdyWeb::TFrmWszmdyWeb(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmWszmdyWeb(*this);
  OnClose = [this](vcl::TObject* sender, vcl::TCloseAction& action) { FormClose(sender, action); };
}

TFrmWszmdyWeb::~TFrmWszmdyWeb() {
  // While the panel still exists: the page's window is its child.
  ReleasePage();
}

const TViewClass& TFrmWszmdyWeb::StaticClass() {
  static const auto cls = MakeViewClass<TFrmWszmdyWeb>("TFrmWszmdyWeb", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmWszmdyWeb::FormCreate(vcl::TObject*) {
  manager_ = nullptr;
  page_ = nullptr;
}

void TFrmWszmdyWeb::FormShow(vcl::TObject*) {
  // The runtime has to be in place before the browser application can start; when either step
  // fails, the view stays open without a page and the next show tries again.
  if (!EnsureBrowserRuntime()) {
    common::GetIUIService()->ShowInfo(kRuntimeFailed, 0);
    return;
  }
  if (!manager_) {
    rtl::ComPtr<zolvane::IMutiProcCefInf> manager;
    if (!StartBrowserApp(WebPrintBrowserConfig(ReadVelquorSetting("WebPrint", "ProductKey")), manager)) {
      common::GetIUIService()->ShowWarning(kInitFailed, 0);
      return;
    }
    // Kept only after a successful start, because ReleasePage takes a set manager_ as the sign
    // that StopBrowserApp is due.
    manager_ = manager;
  }
  // Tested apart from manager_, so a page that could not be created is tried again on the next
  // show without a second start.
  if (!page_) CreatePage();
}

void TFrmWszmdyWeb::CreatePage() {
  manager_->CreateBrowser(pnlArea, this, 0, 0,
                          [this](zolvane::ICefRequest* request, const std::string& name, int32_t kind) {
                            OnPageCall(request, name, kind);
                          },
                          0, page_);
  if (!page_) return;
  const std::string address = ReadWebPrintAddress();
  // Set before the guard is installed and before Navigate, since the guard reads origin_ at the
  // time of each navigation. While it is empty the guard cancels every address.
  origin_ = HttpsOrigin(address);
  GuardNavigation();
  // The page is handed the login token: only an authenticated server gets to show it.
  if (origin_.empty()) {
    common::GetIUIService()->ShowWarning(kNotHttps, 0);
    return;
  }
  rtl::ComPtr<zolvane::ICefBrowserNavigator> navigator;
  if (rtl::Supports(page_, navigator)) navigator->Navigate(address);
}

void TFrmWszmdyWeb::GuardNavigation() {
  rtl::ComPtr<zolvane::ICefNavigationGuard> guard;
  if (!rtl::Supports(page_, guard)) return;
  // The page keeps to the configured server: elsewhere it could be shown the company's login token.
  guard->SetOnBeforeNavigate([this](const std::string& url, bool& cancel) {
    // Compares origins, not whole addresses, so the page may move between paths of the configured
    // server.
    cancel = origin_.empty() || HttpsOrigin(url) != origin_;
  });
}

void TFrmWszmdyWeb::FormClose(vcl::TObject* sender, vcl::TCloseAction& action) {
  // The base class handles the close before the page is released.
  Tfrm_ViewBase::FormClose(sender, action);
  ReleasePage();
}

// May run twice, on close and again in the destructor: the second time manager_ is already null,
// so StopBrowserApp is called once per successful start.
void TFrmWszmdyWeb::ReleasePage() {
  // The handler names this view: a page kept alive elsewhere must not call it afterwards.
  if (rtl::ComPtr<zolvane::ICefNavigationGuard> guard; rtl::Supports(page_, guard)) guard->SetOnBeforeNavigate(nullptr);
  page_ = nullptr;
  origin_.clear();
  if (!manager_) return;
  manager_ = nullptr;
  StopBrowserApp();
}

void TFrmWszmdyWeb::OnPageCall(zolvane::ICefRequest* request, const std::string& name, int32_t kind) {
  if (request == nullptr) return;
  try {
    if (kind == zolvane::kEventTitle) SetCaption(PageTitle(request->Property("Text")));
    if (kind == zolvane::kEventAsyncCall) AnswerAsyncCall(*request);
    if (kind == zolvane::kEventSyncCall) AnswerSyncCall(*request, name);
  } catch (const std::exception& e) {
    // A page's call must not bring the view down; the message names no company data.
    common::LogError(std::string("[TFrmWszmdyWeb.OnPageCall]") + e.what());
  }
}

void TFrmWszmdyWeb::AnswerAsyncCall(zolvane::ICefRequest& request) {
  // After ReleasePage there is no manager to supply a replier, so a late call from the page goes
  // unanswered.
  if (!manager_) return;
  rtl::ComPtr<zolvane::ICefReplier> replier;
  manager_->GetReplier(replier);
  if (!replier) return;
  const std::string now = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  replier->Reply(request.BrowserId(), request.RequestId(), AsyncCallAnswer(now, Arguments(request)));
}

void TFrmWszmdyWeb::AnswerSyncCall(zolvane::ICefRequest& request, const std::string& name) {
  // The identity and token go only to a page at the configured address, not to one it navigated to.
  const bool atOrigin = !origin_.empty() && HttpsOrigin(request.Property("Url")) == origin_;
  // The function name is matched without regard to case. A page at another origin gets the same
  // reply as for an unknown function.
  if (rtl::SameText(name, kUserInfoFunction) && atOrigin) {
    request.SetReturnText(BuildUserInfo());
    return;
  }
  request.SetReturnText(UnknownFunctionText(name));
}

std::string TFrmWszmdyWeb::BuildUserInfo() const {
  // Read afresh for each call, so the answer carries the identity and token current at that
  // moment.
  const rtl::ComPtr<common::IKjywrInfo> company = common::GetIKjywrInfo();
  return UserInfoJson(company->GetDjxh(), company->GetKjywrbm(), company->GetKjywrmc(),
                      common::GetIGlobalVar()->GetToken());
}

}  // namespace velquor
