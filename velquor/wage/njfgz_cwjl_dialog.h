#pragma once
// TfrmNjfgz_cwjl ("缴费工资错误记录"): the rows that the pre-submit checks of a wage view refused, each
// with its reason, and the view's export of them behind "导出数据".

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "forms/frmNjfgz_cwjl_members.h"

#include "dialogs/customed_dlg.h"
#include "host/njfgz_items_intf.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

using WageErrorExport = std::function<void(vcl::TObject* sender)>;

class TfrmNjfgz_cwjl : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgz_cwjlMembers {
public:
  explicit TfrmNjfgz_cwjl(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing.
  void SetErrors(int32_t tickedRows, host::Injfgz_ryItems* errorRows, WageErrorExport exportRows);
  grid::TAdvStringGrid& Grid() { return *grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  // The grid's section and titles and the error rows' texts; the retirees' dialog has its own.
  virtual const char* GridSection() const;
  virtual std::span<const common::TGridTitle> GridTitles() const;
  virtual int32_t ErrorCount() const;
  virtual std::vector<std::vector<std::string>> ErrorTexts() const;

private:
  void FillGrid();

  grid::TAdvStringGrid* grid_ = nullptr;
  int32_t tickedRows_ = 0;
  rtl::ComPtr<host::Injfgz_ryItems> errorRows_;
  WageErrorExport export_;
};

void ShowNjfgz_cwjl(int32_t tickedRows, host::Injfgz_ryItems* errorRows, WageErrorExport exportRows);

}  // namespace velquor
