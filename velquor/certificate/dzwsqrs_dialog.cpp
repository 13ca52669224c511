/*
 * Collects consent and a delivery route and records them through the tax document service.
 * SetState must run before the dialog is shown, since FormShow takes the page to load and the
 * route to preselect from it. Each click on the consent box or a route passes through
 * UpdateOkState, so OK is enabled only with consent and a route. The dialog closes with mrOk only
 * after the new confirmation is saved, and ShowDeliveryConfirmation returns exactly that.
 */
#include "velquor/certificate/dzwsqrs_dialog.h"

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDzwsqrs_bind.h"
#include "rtl/number_text.h"
#include "vcl/controls/web_browser.h"
#include "velquor/certificate/tax_doc_error.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/home_services.h"

namespace velquor {

namespace {

constexpr char kSaveCall[] = "【保存税务文书电子送达确认书】";

std::string LocalFileUrl(const std::string& path) { return "file://" + path; }

}  // namespace

TfrmDzwsqrs::TfrmDzwsqrs(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindFrmDzwsqrs(*this);
}

const vcl::TComponentClass& TfrmDzwsqrs::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmDzwsqrs>("TfrmDzwsqrs", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmDzwsqrs::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmDzwsqrs::SetState(const std::string& pagePath, bool isSigned, int route) {
  pagePath_ = pagePath;
  signed_ = isSigned;
  route_ = route;
}

void TfrmDzwsqrs::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  if (FShadow != nullptr) FShadow->SetShadowVisible(false);
  // The page is ours: links in it lead nowhere.
  wb1->OnBeforeNavigate2 = [this](vcl::TObject*, const std::string& url, bool& cancel) {
    cancel = pagePath_.empty() || url != LocalFileUrl(pagePath_);
  };
  // The handler is already set, so this load goes through it too and passes because both sides
  // build the address with LocalFileUrl.
  wb1->Navigate(LocalFileUrl(pagePath_));
  // When signed, any route other than kRouteTaxPortal selects rbkhd; when unsigned, no route is
  // selected here.
  if (signed_) (route_ == kRouteTaxPortal ? rbswj : rbkhd)->SetChecked(true);
  UpdateOkState();
}

void TfrmDzwsqrs::FormResize(vcl::TObject*) {
  // Places the buttons on either side of the centre. With a client width of 600, a gap of 10 and a
  // cancel button 80 wide, cancel starts at 210 and OK at 310.
  const int middle = ClientWidth() / 2;
  btnCancel->SetLeft(middle - kHouseButtonGap - btnCancel->Width());
  btnOK->SetLeft(middle + kHouseButtonGap);
}

void TfrmDzwsqrs::wb1DocumentComplete(vcl::TObject*) {
  try {
    auto* document = wb1->Document();
    if (document == nullptr) return;
    document->Body().Style().SetProperty("border-style", "none");
    document->Body().Style().SetBackgroundColor("#FFFFFF");
  } catch (const std::exception&) {
    // A page that cannot be styled is shown as it is.
  }
}

void TfrmDzwsqrs::UpdateOkState() {
  btnOK->SetEnabled(chkMain->Checked() && (rbkhd->Checked() || rbswj->Checked()));
}

void TfrmDzwsqrs::chkMainClick(vcl::TObject*) { UpdateOkState(); }
void TfrmDzwsqrs::rbkhdClick(vcl::TObject*) { UpdateOkState(); }
void TfrmDzwsqrs::rbswjClick(vcl::TObject*) { UpdateOkState(); }
void TfrmDzwsqrs::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmDzwsqrs::btnOKClick(vcl::TObject*) {
  const bool portal = rbswj->Checked();
  // These codes are kRouteTaxPortal and kRouteClient as text, which is what lets them be compared
  // with route_ below.
  const std::string code = portal ? "1" : "2";
  const std::string name = portal ? "电子税务局" : "客户端";
  if (signed_ && code == rtl::IntToStr(route_)) {
    return common::Inform("单位已签订社保费文书电子送达确认书，电子文书送达途径为" + name + "，无需再次签订");
  }
  // A change of route takes two saves: going from 1 to 2 sends "Y" with "1", then "N" with "2". If
  // the first fails, the second is not tried and the dialog stays open.
  if (signed_ && !SaveConfirmation("Y", rtl::IntToStr(route_))) return;
  if (!SaveConfirmation("N", code)) return;
  common::Inform("签订成功");
  SetModalResult(vcl::mrOk);
}

bool TfrmDzwsqrs::SaveConfirmation(const std::string& endFlag, const std::string& routeCode) {
  auto company = common::GetIKjywrInfo();
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  bool saved = false;
  // The return value tells whether the call worked, and saved whether the service accepted the
  // data; each failure has its own message.
  if (!GetITaxDocService()->SaveDocs(company->GetDjxh(), company->GetKjywrbm(), company->GetKjywrmc(), endFlag,
                                     routeCode, saved, progress.Get())) {
    common::Inform(std::string(kSaveCall) + "接口调用失败：" + TaxDocServiceError());
    return false;
  }
  if (!saved) {
    common::Inform(std::string(kSaveCall) + "接口保存失败：" + TaxDocServiceError());
    return false;
  }
  return true;
}

bool ShowDeliveryConfirmation(const std::string& pagePath, bool isSigned, int route) {
  auto* dialog = vcl::Create<TfrmDzwsqrs>(nullptr);
  dialog->SetState(pagePath, isSigned, route);
  const bool saved = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return saved;
}

}  // namespace velquor
