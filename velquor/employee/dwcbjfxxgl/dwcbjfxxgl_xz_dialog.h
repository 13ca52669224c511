#pragma once
// TfrmDwcbjfxxgl_xz ("新增单位参保关联登记"): one of the unit's unassociated registrations, chosen by its
// unit number and loaded with "确定", is associated with the unit at the tax authority and office of the
// two pickers. The pickers start at the registration's own authority and office, locked when it has one.

#include <memory>

#include "common/intf/cbjfxxgl_intf.h"
#include "dialogs/customed_dlg.h"
#include "forms/frmDwcbjfxxgl_xz_members.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TTaxOfficePickers;

class TfrmDwcbjfxxgl_xz : public dialogs::Tfrm_CustomedDlg, public forms::frmDwcbjfxxgl_xzMembers {
public:
  explicit TfrmDwcbjfxxgl_xz(vcl::TComponent* owner);
  ~TfrmDwcbjfxxgl_xz() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetData(common::IDwdjxxItem* registration, common::IDwwgljcxxItems* unassociated);
  TTaxOfficePickers& Pickers() const { return *pickers_; }
  common::IDwwgljcxxItem* Chosen() const { return chosen_.Get(); }
  grid::TAdvStringGrid* InfoGrid() const { return infoGrid_; }
  grid::TAdvStringGrid* TypesGrid() const { return typesGrid_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void cbbDwbhChange(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void FillUnitNumbers();
  void LoadChosen();
  void FillChosen();
  bool Associate();

  rtl::ComPtr<common::IDwdjxxItem> registration_;
  rtl::ComPtr<common::IDwwgljcxxItems> unassociated_;
  rtl::ComPtr<common::IDwwgljcxxItem> chosen_;
  std::unique_ptr<TTaxOfficePickers> pickers_;
  grid::TAdvStringGrid* infoGrid_ = nullptr;
  grid::TAdvStringGrid* typesGrid_ = nullptr;
};

}  // namespace velquor
