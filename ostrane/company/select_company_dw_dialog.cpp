/*
 * Shows tax registrations in a radio grid and copies the confirmed one to the caller. Prepare
 * stores a pointer to the caller's list and builds the grid, so it must run before FormShow and
 * RowsShown. Filter alone fills the grid: when the dialog is shown, on reset, and when tmr1 fires
 * after typing. The rows and chosen_ point into the caller's list, which must therefore outlive
 * the dialog and keep its elements in place.
 */
#include "ostrane/company/select_company_dw_dialog.h"

#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "ostrane/core/ostrane_accessors.h"
#include "forms/frmSelectCompanyDw_bind.h"
#include "grid/virtual_string_tree.h"
#include "ostrane/company/company_radio_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

namespace {

constexpr char kTaxOfficeSearchPrompt[] = "请输入税务机关名称";

std::vector<CompanyColumn> TaxRegistrationColumns() {
  using E = common::TKjywrEntity;
  return {
      FieldColumn("登记序号", &E::DJXH, 100),         FieldColumn("纳税人识别号", &E::KJYWRBM, 120),
      FieldColumn("纳税人名称", &E::KJYWRMC, 240),    FieldColumn("主管税务机关", &E::ZGSWJGMC, 200),
      FieldColumn("主管科所分局", &E::ZGSWSKFJMC, 200), FieldColumn("法定代表人姓名", &E::FRDB, 150),
      FieldColumn("登记日期", &E::DJRQ, 120),         FieldColumn("纳税人状态", &E::NSRZTMC, 120),
      FieldColumn("课征主体登记类型", &E::KZZTDJLXMC, 200), FieldColumn("生产经营地址", &E::SCJYDZ, 200),
      FieldColumn("经营范围", &E::JYFW, 200),         FieldColumn("注册地址", &E::LXDZ, 200),
  };
}

}  // namespace

TfrmSelectCompanyDw::TfrmSelectCompanyDw(vcl::TComponent* owner) : TChoiceDialog(owner) {
  forms::BindfrmSelectCompanyDw(*this);
}

TfrmSelectCompanyDw::~TfrmSelectCompanyDw() = default;

const vcl::TComponentClass& TfrmSelectCompanyDw::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSelectCompanyDw>("TfrmSelectCompanyDw", &TChoiceDialog::StaticClass());
  return cls;
}

void TfrmSelectCompanyDw::Prepare(const common::TKjywrEntityList& records) {
  records_ = &records;
  grid_ = std::make_unique<TCompanyRadioGrid>(*vstCompany, TaxRegistrationColumns());
}

size_t TfrmSelectCompanyDw::RowsShown() const { return grid_->RowCount(); }

void TfrmSelectCompanyDw::FormShow(vcl::TObject* sender) {
  TChoiceDialog::FormShow(sender);
  // With one record or none there is nothing to narrow down.
  pnlSearch->SetVisible(records_->size() > 1);
  Filter();
}

void TfrmSelectCompanyDw::Filter() {
  const std::string text = rtl::Trim(edtSearch->Text());
  // The prompt can stand in the edit as its text, so it has to count as no filter; otherwise it
  // would be searched for as an office name.
  const bool all = text.empty() || text == kTaxOfficeSearchPrompt;
  std::vector<const common::TKjywrEntity*> rows;
  for (const common::TKjywrEntity& record : *records_) {
    // Plain substring match: for "海淀", an office named "北京市海淀区税务局" stays and "北京市朝阳区税务局" drops
    // out.
    if (all || record.ZGSWJGMC.find(text) != std::string::npos) rows.push_back(&record);
  }
  grid_->Fill(rows);
}

void TfrmSelectCompanyDw::edtSearchChange(vcl::TObject*) {
  // Off and on again restarts the wait, so several quick keystrokes lead to one refill after the
  // last of them.
  tmr1->SetEnabled(false);
  tmr1->SetEnabled(true);
}

void TfrmSelectCompanyDw::tmr1Timer(vcl::TObject*) {
  // Stops the timer so that one change gives one refill, not a refill at every interval.
  tmr1->SetEnabled(false);
  Filter();
}

void TfrmSelectCompanyDw::btnResetClick(vcl::TObject*) {
  tmr1->SetEnabled(false);
  edtSearch->SetText("");
  controls::SwitchPlaceholderEx(edtSearch, kTaxOfficeSearchPrompt);
  // Brings the full list back at once instead of after the timer's wait.
  Filter();
}

void TfrmSelectCompanyDw::edtSearchEnter(vcl::TObject*) {
  controls::SwitchPlaceholderEx(edtSearch, kTaxOfficeSearchPrompt);
}

void TfrmSelectCompanyDw::edtSearchExit(vcl::TObject*) {
  controls::SwitchPlaceholderEx(edtSearch, kTaxOfficeSearchPrompt);
}

void TfrmSelectCompanyDw::btnOKClick(vcl::TObject*) {
  chosen_ = grid_->MarkedRecord();
  // Without a marked row the dialog stays open.
  if (chosen_ != nullptr) SetModalResult(vcl::mrOk);
}

bool ShowSelectCompanyDw(const common::TKjywrEntityList& records, common::TKjywrEntity& chosen) {
  common::HideCallersWaitHint();
  std::unique_ptr<TfrmSelectCompanyDw, vcl::Freer> form(vcl::Create<TfrmSelectCompanyDw>(nullptr));
  form->Prepare(records);
  // chosen keeps its old value unless a record was confirmed.
  if (form->ShowModal() != vcl::mrOk || form->Chosen() == nullptr) return false;
  chosen = *form->Chosen();
  return true;
}

}  // namespace ostrane
