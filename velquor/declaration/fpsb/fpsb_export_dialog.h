#pragma once
// TfrmFpsbExport ("添加/导出"): the employees registered under an agency, unit, levy item and period with
// their undeclared items, one row each; the ticked employees are added to the kept list with all their
// items, or written into the export workbook that the list's import reads back.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frmFpsbExport_members.h"
#include "host/fpsb_intf.h"

namespace grid {
class TAdvStringGrid;
}
namespace host {
struct IExcelCells;
}
namespace controls {
class TBrelPanel;
class TIntelligentSearch;
class TjwQuillonDateEdit;
class TNuvComboBox;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

class TfrmFpsbExport : public dialogs::Tfrm_CustomedDlg, public forms::frmFpsbExportMembers {
public:
  explicit TfrmFpsbExport(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }


  // Asked before adding; none means adding goes on.
  void SetCheckBeforeAdding(std::function<bool()> check) { checkBeforeAdding_ = std::move(check); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void isDwbhCompleteSelect(vcl::TObject* sender);

  // The submission items of the ticked rows in grid order; their employees' keys noted.
  rtl::ComPtr<host::IFpsbItems> GetFpsbSelection();
  grid::TAdvStringGrid* Grid() const { return grid_; }
  host::IFpsbItems* Rows() const { return rows_.Get(); }
  const nlohmann::json& Condition() const { return condition_; }

protected:
  void LoadLayout() override;

private:
  void Query();
  // The input's complaint, "" when it may be queried.
  std::string InputProblem();
  void Search(host::IFpsbZgmxItems& found);
  void ShowGrid();
  void CheckBoxChanged(int row, bool checked);
  bool DoSave();
  // The export (fpsb_export_workbook.cpp).
  void DoExportData();
  bool WriteExport(host::IExcelCells& cells, host::IFpsbItems& selection);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  rtl::ComPtr<host::IFpsbZgmxItems> found_;
  rtl::ComPtr<host::IFpsbItems> rows_;
  std::vector<std::string> selectedKeys_;
  std::function<bool()> checkBeforeAdding_;
};

// Shows the dialog modally; on OK the ticked rows are handed back, else the list is left as it was.
void ShowFpsbExport(rtl::ComPtr<host::IFpsbItems>& selection, std::function<bool()> checkBeforeAdding);

}  // namespace velquor
