/*
 * Lets the user pick one of several association records in a radio grid and hands the choice back
 * to a modal caller. ShowSelectCompany creates the form, then calls Prepare and ShowModal;
 * FormShow reads what Prepare stored, so Prepare must come first. The form keeps only a pointer to
 * the caller's list, which must stay unchanged while the dialog is open. In checking mode
 * btnOKClick leaves the outcome of the check in associate_ or found_, which ShowSelectCompany
 * reads after the modal loop.
 */
#include "ostrane/company/select_company_dialog.h"

#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmSelectCompany_bind.h"
#include "grid/virtual_string_tree.h"
#include "ostrane/company/company_radio_grid.h"
#include "ostrane/company/enter_link_option.h"
#include "ostrane/company/add_company_page.h"
#include "common/stored_companies.h"
#include "ostrane/core/ostrane_accessors.h"
#include "vcl/controls/label.h"

namespace ostrane {

namespace {

// Zero-based position of "缴费人类型" in AssociationRecordColumns, behind eight others (0 to 7);
// inserting or moving a column there means changing this too.
constexpr size_t kPayerTypeColumn = 8;

std::vector<CompanyColumn> AssociationRecordColumns() {
  using E = common::TKjywrEntity;
  return {
      {"序号", 50, [](const E&, size_t row) { return std::to_string(row + 1); }},
      FieldColumn("纳税人识别号", &E::KJYWRBM, 200),
      FieldColumn("纳税人名称", &E::KJYWRMC, 240),
      FieldColumn("登记日期", &E::DJRQ, 160),
      FieldColumn("纳税人状态", &E::NSRZTMC, 160),
      FieldColumn("课征主体登记类型", &E::KZZTDJLXMC, 180),
      FieldColumn("主管税务机关", &E::ZGSWJGMC, 240),
      FieldColumn("主管科所分局", &E::ZGSWSKFJMC, 240),
      {"缴费人类型", 240,
       [](const E& record, size_t) {
         std::string names;
         GetIKjywrService()->getJfrlxmc(record.JFRLX, names);
         return names;
       }},
  };
}

}  // namespace

TfrmSelectCompany::TfrmSelectCompany(vcl::TComponent* owner) : TChoiceDialog(owner) {
  forms::BindfrmSelectCompany(*this);
}

// Defaulted here because the header only declares TCompanyRadioGrid: unique_ptr needs the complete
// type to delete grid_.
TfrmSelectCompany::~TfrmSelectCompany() = default;

const vcl::TComponentClass& TfrmSelectCompany::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSelectCompany>("TfrmSelectCompany", &TChoiceDialog::StaticClass());
  return cls;
}

void TfrmSelectCompany::Prepare(const common::TKjywrEntityList& records, const std::string& hint,
                                const std::string& preselectDjxh, const std::string& nsrsbh, bool checking) {
  records_ = &records;
  if (!hint.empty()) lblHint->SetCaption(hint);
  preselect_ = preselectDjxh;
  nsrsbh_ = nsrsbh;
  checking_ = checking;
  grid_ = std::make_unique<TCompanyRadioGrid>(*vstCompany, AssociationRecordColumns());
  grid_->SetColumnVisible(kPayerTypeColumn, !EnterLinkOn());
}

void TfrmSelectCompany::FormShow(vcl::TObject* sender) {
  TChoiceDialog::FormShow(sender);
  std::vector<const common::TKjywrEntity*> rows;
  // Rows go in list order, so a row number is also the index into *records_, which btnOKClick
  // relies on.
  for (const common::TKjywrEntity& record : *records_) rows.push_back(&record);
  grid_->Fill(rows);
  if (preselect_.empty()) return;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row]->DJXH == preselect_) {
      grid_->Mark(row);
      return;
    }
  }
}

void TfrmSelectCompany::btnOKClick(vcl::TObject*) {
  btnOK->SetEnabled(false);
  SetEnabled(false);
  // Restores both controls on every way out, also when the check throws; until then a second click
  // cannot start another check.
  struct Enable {
    TfrmSelectCompany& form;
    ~Enable() {
      form.btnOK->SetEnabled(true);
      form.SetEnabled(true);
    }
  } enable{*this};
  chosen_ = grid_->MarkedRow();
  if (chosen_ < 0) return;
  if (!checking_) {
    SetModalResult(vcl::mrOk);
    return;
  }
  common::TKjywrEntityList found;
  switch (TfrmAddCompany::CheckAssociation(&(*records_)[static_cast<size_t>(chosen_)], nsrsbh_, found)) {
    case kAssociateNow:
      associate_ = true;
      SetModalResult(vcl::mrOk);
      break;
    case kAssociationFound:
      found_ = std::move(found);
      SetModalResult(vcl::mrOk);
      break;
    default: break;  // not associated or already stored: another choice
  }
}

bool ShowSelectCompany(common::TKjywrEntityList& records, int& chosen, const std::string& hint,
                       const std::string& preselectDjxh, bool& associate, const std::string& nsrsbh, bool checking) {
  common::HideCallersWaitHint();
  associate = false;
  std::unique_ptr<TfrmSelectCompany, vcl::Freer> form(vcl::Create<TfrmSelectCompany>(nullptr));
  form->Prepare(records, hint, preselectDjxh, nsrsbh, checking);
  const bool confirmed = form->ShowModal() == vcl::mrOk;
  // Can be set after a cancel too: a row whose check failed stays in chosen_, so the number counts
  // only when the result is true.
  chosen = form->Chosen();
  if (checking) {
    associate = form->Associate();
    // Once records is replaced, chosen is still the row in the old list, not an index into the new
    // one.
    if (!associate && form->Found()) records = std::move(*form->Found());
  }
  return confirmed;
}

}  // namespace ostrane
