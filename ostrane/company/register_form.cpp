/*
 * Runs company registration and company login in one modal page container. ShowRegisterDialog
 * creates the form, installs a TRegisterContainer holding the parameters, chooses the first page
 * by flow type and reports how the dialog closed. Container and form work on each other: the
 * container dresses the form's title strip and buttons, while clicks on the form switch the
 * container's pages. The previous button's Tag and the form's closable_ flag carry state between
 * the two.
 */
#include "ostrane/company/register_form.h"

#include <memory>

#include "common/intf/kjywr_service_intf.h"
#include "common/intf/items_intf.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmRegister_bind.h"
#include "ostrane/company/return_to_caller.h"
#include "ostrane/core/differ_accessor.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/open_container.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "controls/png_image_button.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace ostrane {

namespace {

TfrmRegister* openRegister = nullptr;

// A missing flow type counts as registration, and letter case is ignored.
bool IsRegisterFlow(common::IDataVO& data) {
  const std::string flow = data.GetString(kFlowTypeKey, "");
  return flow.empty() || rtl::SameText(flow, "register");
}

}  // namespace

// The registration container's own dressing of the frame: the title strip and button bar, the
// "密码验证 | 短信验证" tabs of the region's "ShowDXYZ", and the return-to-caller button of area 51.
class TRegisterContainer : public TFlowContainer {
public:
  TRegisterContainer(TfrmRegister& form, const std::string& params)
      : TFlowContainer(form.Controls(), params), form_(form) {}

  void RefreshFrame() override {
    // The return button is offered even when the refresh throws; the exception then goes on to the
    // caller.
    try {
      TFlowContainer::RefreshFrame();
    } catch (...) {
      OfferReturn();
      throw;
    }
    OfferReturn();
  }
  void Finish() override {
    // Closing is allowed first, because FormCloseQuery refuses every close while closable_ is
    // false.
    form_.SetCloseAllowed(true);
    TFlowContainer::Finish();
  }
  void SetCloseAllowed(bool allowed) override { form_.SetCloseAllowed(allowed); }

  bool IsCurrent(const std::string& pageId) {
    vcl::TCustomForm* page = GetCurrentPage();
    const vcl::TComponentClass* cls = FindPageClass(pageId);
    // Pages are compared by the identity of their class object; with no current page or an unknown
    // id the answer is false.
    return page != nullptr && cls != nullptr && &page->ClassType() == static_cast<const rtl::ClassRef*>(cls);
  }

protected:
  void ApplyBars(const TFlowModuleInfo& info) override {
    form_.lbl_title->SetCursor(vcl::crDefault);
    // Clears the mark that makes btnPrevClick leave for the caller; OfferReturn sets it again
    // where it applies.
    form_.btnPrev->SetTag(0);
    form_.pnl_systitle->SetVisible(info.TitleVisible);
    form_.pnl_bottom->SetVisible(info.ButtonBarVisible);
    if (RegionalOption("ShowDXYZ") == "Y") ShowVerificationTabs();
  }

private:
  void ShowVerificationTabs() {
    // Both are hidden before the page check, so the early return leaves no second tab behind on
    // other pages.
    form_.lblDXYZ->SetVisible(false);
    form_.shpRZFS->SetVisible(false);
    if (!(IsCurrent(kCheckPwdPage) || IsCurrent(kCheckCaptchaPage)) || !IsRegisterFlow(*GetDataVO())) return;
    vcl::TLabel& title = *form_.lbl_title;
    title.SetCaption("密码验证");
    // Each position follows from the element to its left plus a gap of 10: a title at 20 that is
    // 60 wide puts the shape at 90, and a shape 2 wide puts the label at 102.
    form_.shpRZFS->SetLeft(title.Left() + title.Width() + 10);
    form_.lblDXYZ->SetLeft(form_.shpRZFS->Left() + form_.shpRZFS->Width() + 10);
    form_.shpRZFS->SetVisible(true);
    form_.lblDXYZ->SetVisible(true);
    title.SetCursor(vcl::crHandPoint);
    form_.lblDXYZ->SetCursor(vcl::crHandPoint);
  }

  void OfferReturn() {
    controls::TNuvSpeedButton& prev = *form_.btnPrev;
    // A visible button already serves as the ordinary step back and is left alone. As it is tested
    // first, CanReturnToCaller, which may read and reset the run mode file, is not called then.
    if (prev.Visible() || !CanReturnToCaller() || GetDataVO()->GetString("runMode", "") != "boot") return;
    prev.SetTag(1);
    prev.SetVisible(true);
    prev.SetEnabled(true);
  }

  TfrmRegister& form_;
};

TfrmRegister::TfrmRegister(vcl::TComponent* owner) : TFlowContainerForm(owner) {
  forms::BindfrmRegister(*this);
}

const vcl::TComponentClass& TfrmRegister::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmRegister>("TfrmRegister", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

TfrmRegister* TfrmRegister::Open() { return openRegister; }

void TfrmRegister::SetCloseAllowed(bool allowed) {
  closable_ = allowed;
  sbtn_Close->SetVisible(allowed);
}

void TfrmRegister::FormCloseQuery(vcl::TObject*, bool& canClose) { canClose = closable_; }

void TfrmRegister::btnPrevClick(vcl::TObject* sender) {
  if (btnPrev->Tag() == 1) {
    ReturnToCaller();
    return;
  }
  TFlowContainerForm::btnPrevClick(sender);
}

void TfrmRegister::SwitchTo(const std::string& pageId) {
  // The cast holds because ShowRegisterDialog installs a TRegisterContainer.
  auto& container = static_cast<TRegisterContainer&>(Container());
  // A click on the tab already showing must not close its page and open it again.
  if (container.IsCurrent(pageId)) return;
  if (vcl::TCustomForm* page = container.GetCurrentPage()) page->Close();
  container.ShowPage(pageId);
}

void TfrmRegister::lbl_titleClick(vcl::TObject*) {
  // The title acts as a tab only while its counterpart is visible; otherwise the click does
  // nothing.
  if (lblDXYZ->Visible()) SwitchTo(kCheckPwdPage);
}

void TfrmRegister::lblDXYZClick(vcl::TObject*) { SwitchTo(kCheckCaptchaPage); }

void TfrmRegister::lblDxdlClick(vcl::TObject*) {
  // Goes to the window whose handle WndProc stored in the label's Tag, with this form's handle in
  // WParam and 1 in LParam.
  win::PostMessage(static_cast<win::HWND>(lblDxdl->Tag()), kSmsLoginLinkMessage, static_cast<win::WPARAM>(Handle()), 1);
}

void TfrmRegister::WndProc(vcl::TMessage& message) {
  // The same message in the other direction: LParam shows or hides the link, and WParam is the
  // window that a later click answers.
  if (message.Msg == kSmsLoginLinkMessage) {
    lblDxdl->SetVisible(message.LParam != 0);
    lblDxdl->SetTag(static_cast<intptr_t>(message.WParam));
    return;
  }
  TFlowContainerForm::WndProc(message);
}

namespace {

void RegisterPages(TFlowContainer& container, const PageList& pages) {
  for (const auto& [id, cls] : pages) container.RegisterPage(id, cls);
}

// The login flow's first page; "" when the verified-identity question failed (its warning shown).
std::string LoginFlowFirstPage(common::IDataVO& data) {
  if (!common::GetISyspzxxIntf()->IsKxyzEnabled()) return kCheckPwdPage;
  auto service = GetIKjywrService();
  rtl::ComPtr<host::IProgressView> progress;
  GetIUIService()->GetProgress(progress);
  bool realName = false;
  // The return value says whether the question could be answered; the answer itself is in
  // realName.
  if (service->isKXLogin(data.GetString("djxh", ""), data.GetString("nsrsbh", ""), realName, progress.Get())) {
    return realName ? kRealnameLoginPage : kCheckPwdPage;
  }
  rtl::ComPtr<common::IErrorInfo> error;
  service->GetErrorInfo(error);
  // Without an error object the warning is shown with an empty text.
  GetIUIService()->ShowWarning(error ? error->GetMessage() : std::string(), 0);
  return "";
}

}  // namespace

bool ShowRegisterDialog(const std::string& params) {
  TOpenContainer<TfrmRegister> form(openRegister);
  // The container must be in place before Container() is used below, and its data already decides
  // the flow before a page is shown.
  form->SetContainer(std::make_unique<TRegisterContainer>(*form, params));
  TFlowContainer& container = form->Container();
  RegisterPages(container, Links().firstRegisterPages);
  std::string firstPage = kAddCompanyPage;
  if (!IsRegisterFlow(*container.GetDataVO())) {
    firstPage = LoginFlowFirstPage(*container.GetDataVO());
    if (firstPage.empty()) return false;  // never shown: freed at once
  }
  container.ShowPage(firstPage);
  // These pages join after the first page is shown but before ShowModal starts handling the user's
  // input.
  RegisterPages(container, Links().laterRegisterPages);
  return form->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
