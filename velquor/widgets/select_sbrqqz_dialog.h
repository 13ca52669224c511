#pragma once
// TFrmSelectSbrqqz ("请选择申报开始结束日期"): a range of declaration dates of
// at most about a year.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSelectSbrqqz_members.h"

namespace velquor {

class TFrmSelectSbrqqz : public dialogs::Tfrm_CustomedDlg, public forms::FrmSelectSbrqqzMembers {
public:
  explicit TFrmSelectSbrqqz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  const std::string& StartText() const { return start_; }
  const std::string& EndText() const { return end_; }

protected:
  void LoadLayout() override;

private:
  // The refusal for the two texts, empty when the range is acceptable.
  std::string RangeRefusal(const std::string& start, const std::string& end) const;

  std::string start_;
  std::string end_;
  std::string fieldWord_;
};

// True when the user confirmed a range; the texts ("yyyy-mm-dd") are written
// only then.
bool SelectDeclarationDateRange(std::string& start, std::string& end);

}  // namespace velquor
