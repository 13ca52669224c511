#pragma once
// TFrmZxzxWeb: the one window of the intelligent Q&A (智能咨询) and, in area "51", the online consultation
// (在线咨询), on the multi-process browser. It lives from its first show until it is closed; hiding keeps
// its browser and the last URL, and showing it again loads only a changed URL. Each time it shows it reads
// its address (https only), starts the browser manager once (one user of the binding until it closes) and
// makes its browser once. The close protocol with the page: after a load the page's leave-page handler is
// removed and its own close redirected to a call back; every 400 ms (Timer1, re-armed by each "have") the
// window asks whether a handler is set again; when the page closes itself the window closes a second later
// (Timer2).

#include <string>

#include "dialogs/custom_dlg_new.h"
#include "forms/FrmZxzxWeb_members.h"
#include "host/zolvane/mutiproc_cef_intf.h"

namespace ostrane {

// What the window shows: the caller's texts.
struct TZxzxWebTarget {
  bool qaMode = false;  // the intelligent Q&A, else the consultation
  bool isM7 = false;
  std::string navigationId;
  std::string unitName;
  std::string unitId;
  std::string position;
  std::string version;
};

class TFrmZxzxWeb : public dialogs::Tfrm_CustomDlgNew, public forms::FrmZxzxWebMembers {
public:
  // Script A: no leave-page handler, and the page's own close calls back.
  static constexpr char kScriptNoLeaveHandler[] =
      "window.top.window.onbeforeunload = null; window.top.close=function(){external.SyncCallFun(\"UnLoad\",\"exit\");} ";
  // Script B: the page tells whether a leave-page handler is set again.
  static constexpr char kScriptAskLeaveHandler[] =
      "if (window.top.window.onbeforeunload == null){external.SyncCallFun(\"unLoad\",\"null\");} else "
      "{external.SyncCallFun(\"unLoad\",\"have\");}";

  explicit TFrmZxzxWeb(vcl::TComponent* owner);
  ~TFrmZxzxWeb() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The window while it exists.
  static TFrmZxzxWeb* Current();

  void SetTarget(const TZxzxWebTarget& target) { target_ = target; }
  const TZxzxWebTarget& Target() const { return target_; }
  const std::string& LastUrl() const { return lastUrl_; }
  rtl::IInterface* Browser() const { return browser_.Get(); }

  // The Q&A address: base, "?" unless it ends with one, "jrqd=1&params=" and the current company's
  // parameters sealed with ostrane.ini [Consult] ZnnfKey; "" when they cannot be sealed.
  std::string BuildZnnfUrl(const std::string& base) const;
  // Drops the page's leave-page handler; no control triggers it.
  void ClearLeaveHandler();

  void FormShow(vcl::TObject* sender) override;
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void OnBrowserEvent(zolvane::ICefRequest* request, const std::string& name, int32_t kind);
  void Timer1Timer(vcl::TObject* sender);
  void Timer2Timer(vcl::TObject* sender);
  void btn_maxClick(vcl::TObject* sender);
  void btn_closeClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void StyleForMode();
  std::string ReadUrlBase() const;
  bool StartBrowser();
  void LoadPage();
  void RunScript(const std::string& script);
  void PostClose();
  void ReleaseBrowser();

  TZxzxWebTarget target_;
  std::string urlBase_;
  rtl::ComPtr<zolvane::IMutiProcCefInf> manager_;
  rtl::ComPtr<rtl::IInterface> browser_;
  std::string lastUrl_;
};

// "参数：[" + each argument followed by "," with the last character replaced by "]".
std::string FormatRequestArgs(zolvane::ICefRequest& request);

}  // namespace ostrane
