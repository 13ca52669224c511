#pragma once
// TfrmDwtjResult ("单位参保信息查询结果"): how many of a batch were handled, how many succeeded, and one
// line per failure. In association mode a failure is named dwbh + "_" + sbjbjg with the text
// sbjbjgMc + "_#_" + sbyy; in unit-number mode it is named by the unit number and, when the system allows
// it, a link fetches fresh insurance registrations of the numbers still failing and closes with OK.

#include <string>
#include <utility>
#include <vector>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmDwtjResult_members.h"

namespace ostrane {

class TfrmDwtjResult : public dialogs::Tfrm_CustomDlgNew, public forms::frmDwtjResultMembers {
public:
  explicit TfrmDwtjResult(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);
  void lblHqdwcbxxClick(vcl::TObject* sender);

  bool UnitNumberMode() const { return unitNumberMode_; }
  void SetUnitNumberMode(bool on);
  // A name occurs once: a second failure of the same name replaces the first's text.
  void AddFailure(const std::string& name, const std::string& text);
  int FailureCount() const { return static_cast<int>(failures_.size()); }
  void SetTotal(int total) { total_ = total; }
  // The caller's numbers still failing (unit-number mode); not owned.
  void SetRetryList(const std::vector<std::string>* numbers) { retry_ = numbers; }

  // The numbers and one row per failure, as shown.
  void Fill();
  // Fills and shows the dialog modally; mrOk after a successful fetch.
  vcl::TModalResult ShowResult();
  // A cell's text (and hint): row from 0, columns "序号", "单位编号", "社保经办机构", "错误原因".
  std::string CellText(int row, int column) const;

protected:
  void LoadLayout() override;

private:
  void SetUpColumns();
  void PlaceNumbers();

  std::vector<std::pair<std::string, std::string>> failures_;
  int total_ = 0;
  bool unitNumberMode_ = false;
  const std::vector<std::string>* retry_ = nullptr;
};

}  // namespace ostrane
