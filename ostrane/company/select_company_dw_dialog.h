#pragma once
// TfrmSelectCompanyDw ("选择单位"): one of several tax registrations of a taxpayer id, searchable by the
// name of the tax office.

#include <memory>
#include <string>

#include "common/intf/kjywr_intf.h"
#include "forms/frmSelectCompanyDw_members.h"
#include "ostrane/core/choice_dialog.h"

namespace ostrane {

class TCompanyRadioGrid;

class TfrmSelectCompanyDw : public TChoiceDialog, public forms::frmSelectCompanyDwMembers {
public:
  explicit TfrmSelectCompanyDw(vcl::TComponent* owner);
  ~TfrmSelectCompanyDw() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender) override;
  void btnResetClick(vcl::TObject* sender);
  void edtSearchChange(vcl::TObject* sender);
  void edtSearchEnter(vcl::TObject* sender);
  void edtSearchExit(vcl::TObject* sender);
  void tmr1Timer(vcl::TObject* sender);

  void Prepare(const common::TKjywrEntityList& records);
  const common::TKjywrEntity* Chosen() const { return chosen_; }
  size_t RowsShown() const;

private:
  void Filter();

  const common::TKjywrEntityList* records_ = nullptr;
  std::unique_ptr<TCompanyRadioGrid> grid_;
  const common::TKjywrEntity* chosen_ = nullptr;
};

// True when the user confirmed; chosen is a copy of the record of the marked row.
bool ShowSelectCompanyDw(const common::TKjywrEntityList& records, common::TKjywrEntity& chosen);

}  // namespace ostrane
