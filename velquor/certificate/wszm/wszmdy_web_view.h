#pragma once
// TFrmWszmdyWeb (menu code 01-12-05-00, "完税证明打印"): the tax authority's certificate printing web page
// in the embedded browser. The first show starts the browser application through the base-views
// plug-in, creates the page in the view and opens the area's configured https address; the page may ask
// for the company's identity and login token ("getUserInfo"), which only a page at that address gets; the
// page's navigations away from that address's scheme, host and port are cancelled.
// Closing the view frees the page and gives its use of the browser application back.

#include <string>

#include "forms/FrmWszmdyWeb_members.h"
#include "host/zolvane/mutiproc_cef_intf.h"
#include "rtl/com_ptr.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace velquor {

inline constexpr char kWebPrintMenuCode[] = "01-12-05-00";

class TFrmWszmdyWeb : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmWszmdyWebMembers {
public:
  TFrmWszmdyWeb(vcl::TComponent* owner, const std::string& params);
  explicit TFrmWszmdyWeb(vcl::TComponent* owner) : TFrmWszmdyWeb(owner, "") {}
  ~TFrmWszmdyWeb() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  // A call or event of the page (kind 1 title, 9 asynchronous call, 10 synchronous call by name).
  void OnPageCall(zolvane::ICefRequest* request, const std::string& name, int32_t kind);
  std::string BuildUserInfo() const;

  rtl::IInterface* Page() const { return page_.Get(); }

private:
  void CreatePage();
  void GuardNavigation();
  void AnswerAsyncCall(zolvane::ICefRequest& request);
  void AnswerSyncCall(zolvane::ICefRequest& request, const std::string& name);
  void ReleasePage();

  rtl::ComPtr<zolvane::IMutiProcCefInf> manager_;
  rtl::ComPtr<rtl::IInterface> page_;
  std::string origin_;  // of the configured address; "" while the page shows nothing
};

}  // namespace velquor
