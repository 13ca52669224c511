#pragma once
// The adding dialogs of construction projects. TfrmCjdwcbjfxxgl_xz ("新增单位参保关联登记"): one of the
// unassociated projects, chosen by its project id and loaded with "确定", is associated at the pickers'
// tax authority and office. TfrmCjdwcbjfxxgl_xz31 ("新增参保关联登记", area "31"): projects found by unit
// and contract number are ticked and associated together.

#include <memory>
#include <string>
#include <vector>

#include "common/intf/cbjfxxgl_intf.h"
#include "dialogs/customed_dlg.h"
#include "forms/ProjectAddDlg_members.h"
#include "forms/frmCjdwcbjfxxgl_xz31_members.h"
#include "forms/frmCjdwcbjfxxgl_xz_members.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TTaxOfficePickers;
class TAssociationGrid;

// What the area-"31" dialog says of the answered items: all accepted, all refused with the reasons, or
// the counts with the reasons. Reasons: each once (letter case aside), sorted ignoring case, each
// followed by a line break.
std::string ProjectAssociationOutcome(int total, int accepted, const std::vector<std::string>& refusals);

// What the two adding dialogs share: the pickers preset from the registration, "确认关联" and "取消".
class TProjectAddDlg : public dialogs::Tfrm_CustomedDlg, public forms::ProjectAddDlgMembers {
public:
  explicit TProjectAddDlg(vcl::TComponent* owner);
  ~TProjectAddDlg() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetRegistration(common::IGcxmdjxxItem* registration) { registration_ = registration; }
  TTaxOfficePickers& Pickers() const { return *pickers_; }

  void FormShow(vcl::TObject* sender) override;
  virtual void btnQueryClick(vcl::TObject* sender) = 0;
  void btnOKClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  // After the pickers are made and before they are preset.
  virtual void Prepare() = 0;
  // The projects to associate, each with its four codes; empty stops with the dialog's own warning.
  virtual std::vector<rtl::ComPtr<common::IGcxmwgljcxxItem>> ProjectsToAssociate() = 0;
  // Tells the user what the answered items say.
  virtual void ShowOutcome(common::IGcxmgltjItems& answered) = 0;

private:
  bool Associate();

  rtl::ComPtr<common::IGcxmdjxxItem> registration_;
  std::unique_ptr<TTaxOfficePickers> pickers_;
};

class TfrmCjdwcbjfxxgl_xz : public TProjectAddDlg, public forms::frmCjdwcbjfxxgl_xzMembers {
public:
  explicit TfrmCjdwcbjfxxgl_xz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetUnassociated(common::IGcxmwgljcxxItems* list) { unassociated_ = list; }
  common::IGcxmwgljcxxItem* Chosen() const { return chosen_.Get(); }
  grid::TAdvStringGrid* InfoGrid() const { return infoGrid_; }

  void cbbGcxmidChange(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender) override;

protected:
  void Prepare() override;
  std::vector<rtl::ComPtr<common::IGcxmwgljcxxItem>> ProjectsToAssociate() override;
  void ShowOutcome(common::IGcxmgltjItems& answered) override;

private:
  void LoadChosen();

  rtl::ComPtr<common::IGcxmwgljcxxItems> unassociated_;
  rtl::ComPtr<common::IGcxmwgljcxxItem> chosen_;
  grid::TAdvStringGrid* infoGrid_ = nullptr;
};

class TfrmCjdwcbjfxxgl_xz31 : public TProjectAddDlg, public forms::frmCjdwcbjfxxgl_xz31Members {
public:
  explicit TfrmCjdwcbjfxxgl_xz31(vcl::TComponent* owner);
  ~TfrmCjdwcbjfxxgl_xz31() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TAssociationGrid* Grid() const { return grid_.get(); }
  void btnQueryClick(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;

protected:
  void Prepare() override;
  std::vector<rtl::ComPtr<common::IGcxmwgljcxxItem>> ProjectsToAssociate() override;
  void ShowOutcome(common::IGcxmgltjItems& answered) override;

private:
  void FillResult();

  std::unique_ptr<TAssociationGrid> grid_;
  rtl::ComPtr<common::IGcxmwgljcxxItems> found_;
};

}  // namespace velquor
