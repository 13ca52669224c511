#pragma once
// TfrmFpsb (menu code 01-04-01-04): the batched employee declaration. The manager keeps a list of
// employees' undeclared items, filled by importing a workbook of employees; the view shows it filtered,
// sorted by period start either way (the period header flips it and queries again), ticked by group.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "forms/frmFpsb_members.h"
#include "host/fpsb_intf.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/widgets/pop_list.h"

namespace grid {
class ImageListGlyphs;
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TImageList;
class TLabel;
class TPopupMenu;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TIntelligentSearch;
class TjwQuillonDateEdit;
class TNuvComboBox;
class TNuvEdit;
class TNuvSpeedButton;
class TPopControl;
}  // namespace controls

namespace velquor {

inline constexpr char kFpsbMenuCode[] = "01-04-01-04";

class TfrmFpsb : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmFpsbMembers {
public:
  TfrmFpsb(vcl::TComponent* owner, const std::string& params);
  explicit TfrmFpsb(vcl::TComponent* owner) : TfrmFpsb(owner, "") {}
  ~TfrmFpsb() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TPopControl* pc_Import = nullptr;

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void isDwbhCompleteSelect(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  // Import and template (fpsb_import.cpp).
  void mniDownloadTemplateClick(vcl::TObject* sender);
  void mniImportClick(vcl::TObject* sender);
  // True when the kept list is empty or the user agrees to replace it.
  bool CheckPendingList();
  // The submission of the ticked rows (fpsb_submit.cpp).
  void btnSubmitClick(vcl::TObject* sender);
  // The add/export dialog; the list is queried again whatever it ends with.
  void btnExportClick(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  vcl::TImageList* GridPictures() const { return ilGrid_; }
  host::IFpsbItems* Rows() const { return rows_.Get(); }
  bool Ascending() const { return ascending_; }

private:
  void CreateImportMenu();
  void QueryFpsbRows();
  // The grid (fpsb_grid.cpp).
  void CreateGrid();
  void ShowFpsbGrid();
  void SetUpCellEvents();
  void CheckBoxChanged(int row, bool checked);
  void SubmitSelection();
  rtl::ComPtr<host::IFpsbItems> CollectSelection();
  bool CheckTdrygsbxMix(host::IFpsbItems& selection);
  bool CheckFpsbDuplicates(host::IFpsbItems& selection);
  void DownloadFpsbTemplate();
  void ImportFpsbFile();

  rtl::ComPtr<host::IFpsbIntf> Manager() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  // The check box ticked and clear, and the sort sign on the period header.
  vcl::TImageList* ilGrid_ = nullptr;
  std::unique_ptr<grid::ImageListGlyphs> gridGlyphs_;
  vcl::TPopupMenu* pmImport_ = nullptr;
  TPopList importList_;
  rtl::ComPtr<host::IFpsbQuery> query_;
  rtl::ComPtr<host::IFpsbItems> rows_;  // the manager's records, handed back when submitted
  std::vector<FpsbLine> lines_;          // what the grid shows of them, read once
  bool ascending_ = true;
};

}  // namespace velquor
