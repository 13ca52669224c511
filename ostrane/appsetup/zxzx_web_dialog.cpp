/*
 * Runs the window that shows the Q&A or the consultation page in an embedded browser. FormShow
 * drives it, so SetTarget has to come first: it styles the title, reads and checks the address,
 * starts the browser and loads the page. Manager, browser and last URL stay in the object between
 * shows, so a hidden window comes back without a reload when its URL is unchanged. Other code
 * finds the window through currentWebForm, which FormClose and the destructor both clear before
 * they release the browser.
 */
#include "ostrane/appsetup/zxzx_web_dialog.h"

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/png_image_button.h"
#include "dialogs/plugin_layout.h"
#include "forms/FrmZxzxWeb_bind.h"
#include "ostrane/appsetup/browser_app_config.h"
#include "ostrane/appsetup/cef_binding.h"
#include "ostrane/core/consult_address.h"
#include "ostrane/appsetup/znnf_url.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/wait_hint.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/timer.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace ostrane {

namespace {

constexpr char kInitFailed[] = "初始化Web失败！";
constexpr char kOpeningQa[] = "正在打开智能咨询";
constexpr char kOpeningConsultation[] = "正在打开在线咨询";
constexpr char kUrlLog[] = "当前在线咨询地址：";
// TColor keeps blue in the high byte and red in the low one: F4 is 244, 85 is 133, 42 is 66.
constexpr vcl::TColor kQaTitleColour = 0xF48542;  // red 66, green 133, blue 244
constexpr int kQaTitleHeight = 12;
constexpr int kConsultationTitleHeight = 44;

TFrmZxzxWeb* currentWebForm = nullptr;

}  // namespace

TFrmZxzxWeb::TFrmZxzxWeb(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindFrmZxzxWeb(*this);
  currentWebForm = this;
}

TFrmZxzxWeb::~TFrmZxzxWeb() {
  // Tested first because FormClose has already cleared the pointer on a normal close, and a new
  // window may have registered itself before this one is freed.
  if (currentWebForm == this) currentWebForm = nullptr;
  // While the client panel still exists: the browser's view is its child.
  ReleaseBrowser();
}

const vcl::TComponentClass& TFrmZxzxWeb::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZxzxWeb>("TFrmZxzxWeb", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

TFrmZxzxWeb* TFrmZxzxWeb::Current() { return currentWebForm; }

void TFrmZxzxWeb::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void TFrmZxzxWeb::StyleForMode() {
  const bool qa = target_.qaMode;
  lblSysTitle->SetVisible(!qa);
  pnl_Titile->SetColor(qa ? kQaTitleColour : vcl::clWhite);
  brelPnlTopRight->SetColor(qa ? kQaTitleColour : vcl::clWhite);
  pnl_Titile->SetHeight(qa ? kQaTitleHeight : kConsultationTitleHeight);
  if (qa) pnl_Titile->SetBorderWidth(0);
  btn_max->SetVisible(qa);
  btn_close->SetVisible(qa);
  if (!qa) btn_restore->SetVisible(false);
  sbtn_Close->SetVisible(!qa);
  sbtn_Max->SetVisible(!qa);
  sbtn_restore->SetVisible(false);
}

std::string TFrmZxzxWeb::ReadUrlBase() const {
  return target_.qaMode ? ReadZnnfAddress() : ReadConsultationAddress();
}

void TFrmZxzxWeb::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  StyleForMode();
  common::TWaitHint hint(target_.qaMode ? kOpeningQa : kOpeningConsultation);
  urlBase_ = ReadUrlBase();
  // Company data goes only to an authenticated server.
  if (!IsHttpsUrl(urlBase_)) {
    GetIUIService()->ShowInfo(kConsultNotOpen, 0);
    PostClose();
    return;
  }
  if (!StartBrowser()) return;
  // With an empty navigation id the window opens with its browser but loads no page.
  if (!target_.navigationId.empty()) LoadPage();
}

bool TFrmZxzxWeb::StartBrowser() {
  if (!manager_) {
    rtl::ComPtr<zolvane::IMutiProcCefInf> manager;
    if (!CallInnerInitSubApp(LoadBrowserAppConfig(), manager) || !manager) {
      GetIUIService()->ShowWarning(kInitFailed, 0);
      return false;
    }
    // Kept only after a successful init; ReleaseBrowser takes a set manager_ as the sign that one
    // uninit is due.
    manager_ = manager;
  }
  if (!browser_) {
    // The callback captures this, so the browser has to be released before the window is gone.
    manager_->CreateBrowser(pnl_client, this, 0, 0,
                            [this](zolvane::ICefRequest* request, const std::string& name, int32_t kind) {
                              OnBrowserEvent(request, name, kind);
                            },
                            0, browser_);
  }
  return true;
}

void TFrmZxzxWeb::LoadPage() {
  // The unit id is a path or query part of the consultation's address: encoded, it cannot change the rest.
  const std::string url = target_.qaMode ? BuildZnnfUrl(urlBase_) : urlBase_ + FormEncode(target_.unitId);
  // The query and the unit id carry company identifiers: the log gets the configured address only.
  common::LogInfo(kUrlLog + UrlWithoutQuery(urlBase_));
  // An empty URL means the parameters could not be encrypted. The comparison works for the Q&A
  // too: the key doubles as the IV, so the same company data and key give the same URL.
  if (url.empty() || url == lastUrl_) return;
  rtl::ComPtr<zolvane::ICefBrowserNavigator> navigator;
  if (!rtl::Supports(browser_, navigator)) return;
  navigator->Navigate(url);
  // Remembered only after Navigate, so a show that found no navigator tries the same URL again
  // next time.
  lastUrl_ = url;
}

std::string TFrmZxzxWeb::BuildZnnfUrl(const std::string& base) const {
  ZnnfCompany company;
  if (rtl::ComPtr<common::IKjywrInfo> info = common::GetIKjywrInfo()) {
    company.dwMc = info->GetKjywrmc();
    company.dwDjxh = info->GetDjxh();
    company.dwNsrsbh = info->GetKjywrbm();
    company.jfrlxDm = info->GetJfrlx();
  }
  if (rtl::ComPtr<common::IKjywrService> service = GetIKjywrService()) {
    nlohmann::json record;
    // The lookup uses the serial number filled in from the info service above, so the two steps
    // cannot be swapped.
    service->getDataByDjxh(company.dwDjxh, record);
    company.zgswjgDm = record.value("ZGSWJG", "");
    company.zgswjgMc = record.value("ZGSWJGMC", "");
  }
  // The qualified name reaches the free function; unqualified, the member of the same name would
  // be found first.
  return ostrane::BuildZnnfUrl(base, ZnnfParams(company, target_.isM7), ReadZnnfKey());
}

void TFrmZxzxWeb::RunScript(const std::string& script) {
  if (manager_ && browser_) manager_->ExecuteScript(browser_.Get(), script);
}

void TFrmZxzxWeb::ClearLeaveHandler() { RunScript("window.top.window.onbeforeunload = null;  "); }

// The close is queued because callers are inside FormShow or a browser event, where closing at
// once would release the browser they are still working with.
void TFrmZxzxWeb::PostClose() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

void TFrmZxzxWeb::ReleaseBrowser() {
  // The browser is dropped before its manager, and the uninit comes last, when this window holds
  // neither. A second call finds manager_ empty and returns, so FormClose and the destructor can
  // both come here without a double uninit.
  browser_ = nullptr;
  if (!manager_) return;
  manager_ = nullptr;
  CallInnerUnInitSubApp();
}

void TFrmZxzxWeb::FormClose(vcl::TObject*, vcl::TCloseAction& action) {
  // Cleared at once, since caFree frees the window only later and Current() must not hand out one
  // that is closing.
  if (currentWebForm == this) currentWebForm = nullptr;
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  ReleaseBrowser();
  action = vcl::caFree;
}

void TFrmZxzxWeb::btn_maxClick(vcl::TObject*) {
  // Both buttons are hidden in consultation mode, so the click does nothing there.
  if (!btn_max->Visible() && !btn_restore->Visible()) return;
  if (WindowState() != vcl::wsNormal) {
    SetWindowState(vcl::wsNormal);
    btn_max->SetVisible(true);
    btn_restore->SetVisible(false);
    return;
  }
  SetWindowState(vcl::wsMaximized);
  // The bounds are set to the work area, which leaves the taskbar uncovered; the size is the
  // difference of the edges, so 40 to 1080 gives a height of 1040.
  const vcl::TRect area = vcl::Screen->WorkAreaRect();
  SetBounds(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
  btn_max->SetVisible(false);
  btn_restore->SetVisible(true);
}

// Hiding does not run FormClose, so the page, the browser and lastUrl_ are kept for the next show.
void TFrmZxzxWeb::btn_closeClick(vcl::TObject*) { Hide(); }

}  // namespace ostrane
