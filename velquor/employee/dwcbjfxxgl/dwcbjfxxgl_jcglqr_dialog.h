#pragma once
// TfrmDwcbjfxxgl_jcglqr ("解除关联确认"): the ticked unit insurance registrations listed for a last look
// before their release.

#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/ReleaseConfirmDlg_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// What the two release confirmations share: a list grid of the rows and the buttons "确认" and "取消"
// symmetric about the middle.
class TReleaseConfirmDlg : public dialogs::Tfrm_CustomedDlg, public forms::ReleaseConfirmDlgMembers {
public:
  explicit TReleaseConfirmDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetRows(std::vector<std::vector<std::string>> rows) { rows_ = std::move(rows); }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  // The grid's section and columns.
  virtual std::string Section() const = 0;
  virtual std::span<const common::TGridTitle> Titles() const = 0;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<std::vector<std::string>> rows_;
};

class TfrmDwcbjfxxgl_jcglqr : public TReleaseConfirmDlg {
public:
  using TReleaseConfirmDlg::TReleaseConfirmDlg;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  std::string Section() const override { return "TfrmDwcbjfxxgl_jcglqr"; }
  std::span<const common::TGridTitle> Titles() const override;
};

// TfrmCjdwcbjfxxgl_jcglqr: the same for ticked construction projects.
class TfrmCjdwcbjfxxgl_jcglqr : public TReleaseConfirmDlg {
public:
  using TReleaseConfirmDlg::TReleaseConfirmDlg;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  std::string Section() const override { return "TfrmCjdwcbjfxxgl_jcglqr"; }
  std::span<const common::TGridTitle> Titles() const override;
};

}  // namespace velquor
