/*
 * Shows the current company in a form and refreshes it on request. FormShow and a successful
 * update both go through ShowCompany, which walks a table pairing each edit with the getter of its
 * text. The update delegates to RefreshCurrentCompany and then reads the current company again, so
 * the edits never take values straight from the refresh.
 */
#include "ostrane/modules/company_info/comp_setup_dialog.h"

#include <array>
#include <exception>

#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/plugin_layout.h"
#include "common/base_view_accessors.h"
#include "forms/frmCompSetup_bind.h"
#include "ostrane/modules/company_info/company_refresh.h"
#include "ostrane/modules/company_info/listed_company_text.h"
#include "vcl/controls/page_control.h"

namespace ostrane {

namespace {

using CompanyText = std::string (common::IKjywrInfo::*)();
using EditField = controls::TNuvEdit* TfrmCompSetup::*;

// Both halves are member pointers, so one constant table serves any form instance and any company
// object.
struct CompanyEditSource {
  EditField edit;
  CompanyText text;
};

// The count must match the rows: a spare entry would hold null member pointers, which ShowCompany
// dereferences. The listed-company edit is not here because its source is a number that needs its
// own conversion.
const std::array<CompanyEditSource, 12> kCompanyEdits{{
    {&TfrmCompSetup::edtKJYWRBM, &common::IKjywrInfo::GetKjywrbm},
    {&TfrmCompSetup::edtKJYWRMC, &common::IKjywrInfo::GetKjywrmc},
    {&TfrmCompSetup::edtZGSWJG, &common::IKjywrInfo::GetZgswjgmc},
    {&TfrmCompSetup::edtZGSWSKFJMC, &common::IKjywrInfo::GetZgswskfjmc},
    {&TfrmCompSetup::edtCWFZR, &common::IKjywrInfo::GetCwfzr},
    {&TfrmCompSetup::edtFDDBR, &common::IKjywrInfo::GetFrdb},
    {&TfrmCompSetup::edtTrade, &common::IKjywrInfo::GetHymc},
    {&TfrmCompSetup::edtForm, &common::IKjywrInfo::GetDjzclxmc},
    {&TfrmCompSetup::edtAddr, &common::IKjywrInfo::GetLxdz},
    {&TfrmCompSetup::edtPostCode, &common::IKjywrInfo::GetYzbm},
    {&TfrmCompSetup::edtTelphone, &common::IKjywrInfo::GetLxdh},
    {&TfrmCompSetup::edtEmail, &common::IKjywrInfo::GetDzxx},
}};

// Records from the tax authority may carry the text "null" for a field it has no value for.
std::string Shown(const std::string& text) { return text == "null" ? std::string() : text; }

// An edit that is null is skipped, so one missing control does not stop the others from being
// filled.
void SetEdit(controls::TNuvEdit* edit, const std::string& text) {
  if (edit != nullptr) edit->SetText(text);
}

}  // namespace

TfrmCompSetup::TfrmCompSetup(vcl::TComponent* owner) : dialogs::Tfrm_CustomEx(owner) {
  forms::BindfrmCompSetup(*this);
}

const vcl::TComponentClass& TfrmCompSetup::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCompSetup>("TfrmCompSetup", &dialogs::Tfrm_CustomEx::StaticClass());
  return cls;
}

void TfrmCompSetup::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void TfrmCompSetup::FormShow(vcl::TObject*) { ShowCompany(); }

void TfrmCompSetup::ShowCompany() {
  auto company = common::GetIKjywrInfo();
  for (const CompanyEditSource& source : kCompanyEdits) SetEdit(this->*source.edit, Shown(((*company).*source.text)()));
  SetEdit(edtSFSSGS, ListedCompanyText(company->GetSfssgs()));
}

void TfrmCompSetup::btnUpdateClick(vcl::TObject*) {
  std::string error;
  bool refreshed = false;
  // An exception ends up in the same message as a refusal: refreshed stays false and error takes
  // the exception's text. Nothing derived from std::exception leaves the click handler.
  try {
    refreshed = RefreshCurrentCompany(error);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmCompSetup.btnUpdateClick]") + e.what());
    error = e.what();
  }
  if (!refreshed) {
    common::GetIUIService()->ShowInfo("更新失败，失败原因：" + error, 0);
    return;
  }
  ShowCompany();
  common::GetIUIService()->ShowInfo("更新成功。", 0);
}

// The qualified call goes straight to Tfrm_Custom and bypasses any ApplySkin of Tfrm_CustomEx.
void TfrmCompSetup::ApplySkin() { dialogs::Tfrm_Custom::ApplySkin(); }

}  // namespace ostrane
