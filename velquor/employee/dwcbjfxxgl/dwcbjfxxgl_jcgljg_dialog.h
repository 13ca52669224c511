#pragma once
// TfrmDwcbjfxxgl_jcgljg ("解除关联处理结果"): how many of the released registrations the tax side
// accepted, and each item's outcome with the reason of a failure.

#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/ReleaseResultDlg_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// The line over the result: the items sent, accepted and refused.
std::string ReleaseResultText(int total, int accepted);
// "成功" for the accepted code, else "失败".
std::string ReleaseOutcomeText(const std::string& code);

// What the two release results share: the count line, the list grid and "关闭".
class TReleaseResultDlg : public dialogs::Tfrm_CustomedDlg, public forms::ReleaseResultDlgMembers {
public:
  explicit TReleaseResultDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetResult(int total, int accepted, std::vector<std::vector<std::string>> rows);
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  virtual std::string Section() const = 0;
  virtual std::span<const common::TGridTitle> Titles() const = 0;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
  int total_ = 0;
  int accepted_ = 0;
  std::vector<std::vector<std::string>> rows_;
};

class TfrmDwcbjfxxgl_jcgljg : public TReleaseResultDlg {
public:
  using TReleaseResultDlg::TReleaseResultDlg;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  std::string Section() const override { return "TfrmDwcbjfxxgl_jcgljg"; }
  std::span<const common::TGridTitle> Titles() const override;
};

// TfrmCjdwcbjfxxgl_jcgljg: the same for released projects, each shown with the ticked project it names.
class TfrmCjdwcbjfxxgl_jcgljg : public TReleaseResultDlg {
public:
  using TReleaseResultDlg::TReleaseResultDlg;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  std::string Section() const override { return "TfrmCjdwcbjfxxgl_jcgljg"; }
  std::span<const common::TGridTitle> Titles() const override;
};

}  // namespace velquor
