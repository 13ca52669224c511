#pragma once
// TCbjfglResultDlg ("参保缴费关联处理结果"): the outcome of one association pass, one row per submitted item;
// "重新提交" closes with OK, "关闭" with cancel. The employer and contractor dialogs differ only in their
// columns.

#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/CbjfglResultDlg_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

class TCbjfglResultDlg : public dialogs::Tfrm_CustomedDlg, public forms::CbjfglResultDlgMembers {
public:
  explicit TCbjfglResultDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnRetryClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);

  // Set before showing: the counts of the pass, the columns after "序号" and one row of texts per item.
  int submitted = 0;
  int failed = 0;
  std::vector<common::TGridTitle> titles;
  std::vector<std::vector<std::string>> rows;

  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;
  void Resize() override;

private:
  void InitGrid();
  void FillGrid();
  // The two buttons centred, 10 pixels apart.
  void CentreButtons();

  grid::TAdvStringGrid* grid_ = nullptr;
};

// "成功" for the success code, else "失败".
std::string ResultText(const std::string& cljgDm);

// Shows the dialog modally; true for "重新提交".
bool ShowResultDialog(TCbjfglResultDlg& dialog);

}  // namespace ostrane
