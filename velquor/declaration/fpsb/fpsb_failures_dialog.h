#pragma once
// TfrmFpsbCwjl ("申报失败明细"): the employees the authority refused in a batched declaration, with the
// reasons, and their export to a new workbook.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmFpsbCwjl_members.h"
#include "host/fpsb_intf.h"

namespace host {
struct IExcelService;
}
namespace grid {
class TAdvStringGrid;
}
namespace controls {
class TBrelPanel;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

class TfrmFpsbCwjl : public dialogs::Tfrm_CustomedDlg, public forms::frmFpsbCwjlMembers {
public:
  explicit TfrmFpsbCwjl(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }


  void SetFailures(host::IFpsbZgmxItems& failures) { failures_ = &failures; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void FillGrid();
  // Writes the header and every failed row; false when a cell could not be written.
  bool WriteFailures(host::IExcelService& excel);

  grid::TAdvStringGrid* grid_ = nullptr;
  host::IFpsbZgmxItems* failures_ = nullptr;
};

void ShowFpsbFailures(host::IFpsbZgmxItems& failures);

}  // namespace velquor
