#pragma once
// TfrmMsgInfo: the window that shows one notice's HTML content; showMsgInfo opens it modally. Each view
// plug-in reads the layout with its own classes, so the plug-in hands over its layout function.

#include "common/intf/tzgg_intf.h"
#include "dialogs/custom_dlg_new.h"
#include "forms/frmMsgInfo_members.h"
#include "vcl/controls/web_browser.h"

namespace dialogs {

using LayoutFunction = void (*)(vcl::TComponent& root);

class TfrmMsgInfo : public Tfrm_CustomDlgNew, public forms::frmMsgInfoMembers {
public:
  explicit TfrmMsgInfo(vcl::TComponent* owner, LayoutFunction loadLayout = nullptr);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void wb1DocumentComplete(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  LayoutFunction loadLayout_;
};

// Shows the notice's title and content (Base64 of UTF-8 HTML). The page goes to a temporary file only
// its user may read, in UTF-8, removed once the window closes. Errors are logged and never reach the
// caller; content that does not decode shows an empty page.
void showMsgInfo(const common::TTzggEntity& notice, LayoutFunction loadLayout);

}  // namespace dialogs
