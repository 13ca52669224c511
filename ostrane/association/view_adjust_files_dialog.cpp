/*
 * Lists the stored materials of one row in a two-column grid and opens the file that is clicked.
 * ViewAssociationMaterials refuses unusable numbers, then hands the row to the dialog; FormShow
 * turns it into items_, builds the grid on the first showing and fills it. Grid row n shows
 * items_[n - 1], because row 0 holds the titles, and both FillGrid and ClickCell depend on that
 * offset.
 */
#include "ostrane/association/view_adjust_files_dialog.h"

#include <memory>

#include "common/grid_col_merge.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmViewAdjustFiles_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/association_row_text.h"
#include "ostrane/association/materials_file_list.h"
#include "ostrane/association/materials_folder.h"
#include "ostrane/association/materials_open.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/update_scope.h"
#include "vcl/kernel/cursor.h"

namespace ostrane {

namespace {

constexpr char kMaterialGridSection[] = "TfrmViewAdjustFiles_InitGrid";
constexpr int kKindCol = 0;
constexpr int kMaterialFileCol = 1;
const common::TGridTitle kMaterialTitles[] = {{160, "材料类型"}, {420, "材料文件"}};

}  // namespace

// The folders are worked out before the names are looked at, so unusable numbers throw even for a
// row without files. With "a.png|b.png" under the first kind and nothing else the result is 2 + 1
// + 1 = 4 lines.
std::vector<TMaterialItem> MaterialItemsOfRow(const nlohmann::json& row) {
  const auto folders = MaterialFolders(RowText(row, "djxh"), RowText(row, "dwbh"));
  std::vector<TMaterialItem> items;
  for (size_t kind = 0; kind < kMaterialKinds.size(); ++kind) {
    const std::vector<std::string> names = SplitFileList(RowText(row, kMaterialKinds[kind].rowKey));
    // The empty path is what marks the line as not openable; ClickCell tests the path, not the
    // file name.
    if (names.empty()) items.push_back({kMaterialKinds[kind].label, "", ""});
    for (const std::string& name : names) items.push_back({kMaterialKinds[kind].label, folders[kind], name});
  }
  return items;
}

TfrmViewAdjustFiles::TfrmViewAdjustFiles(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmViewAdjustFiles(*this);
}

const vcl::TComponentClass& TfrmViewAdjustFiles::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmViewAdjustFiles>("TfrmViewAdjustFiles", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmViewAdjustFiles::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmViewAdjustFiles::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  items_ = MaterialItemsOfRow(row);
  // The grid is created once and kept; a later showing only refills it from the new items_.
  if (grid_ == nullptr) InitGrid();
  FillGrid();
}

void TfrmViewAdjustFiles::InitGrid() {
  // The form owns the grid and frees it, so grid_ is a plain pointer that must not be deleted
  // here.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, vtGldjList, kGridRowHeight, kGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kMaterialTitles)));
  grid_->SetFixedCols(0);
  // A grid needs at least one normal row beside its fixed row, so two rows are set before
  // SetFixedRows. FillGrid sets the real count.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  common::ApplyGridTitles(*grid_, kMaterialGridSection, kMaterialTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kKindCol ? vcl::taCenter : vcl::taLeftJustify;
  };
  // Only the file names below the title row look like links, matching the cells that ClickCell
  // reacts to and the hand cursor below.
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush&, vcl::TFont& font) {
    if (row > 0 && col == kMaterialFileCol) font.SetColor(common::kGridLinkColor);
  };
  grid_->OnGetCellCursor = [](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row > 0 && col == kMaterialFileCol) cursor = vcl::crHandPoint;
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { ClickCell(row, col); };
}

void TfrmViewAdjustFiles::FillGrid() {
  rtl::UpdateScope update(*grid_);
  // One more than the items, for the titles. Each kind gives at least one line, so a normal row is
  // left beside the fixed one.
  grid_->SetRowCount(static_cast<int>(items_.size()) + 1);
  // A kind with several files shows its label once.
  common::TColMerge& merge = common::GetColMerge();
  // MergeNext is given no grid, so CheckGrid has to name the grid and the column before the loop
  // starts.
  merge.CheckGrid(*grid_, {kKindCol});
  for (size_t i = 0; i < items_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    grid_->SetCells(kKindCol, row, items_[i].lxMc);
    grid_->SetCells(kMaterialFileCol, row, items_[i].file);
    merge.MergeNext({kKindCol});
  }
  // Ended by hand instead of at the end of the scope, so that the column is fitted after the fill
  // is finished.
  update.End();
  FitFileColumn();
}

void TfrmViewAdjustFiles::FitFileColumn() {
  // Without a vertical scroll bar the file column takes the rest of the width.
  if (static_cast<int>(items_.size() + 1) * kGridRowHeight >= grid_->Height()) return;
  // One pixel stays free: a grid 600 wide with a kind column of 160 gives the file column 600 -
  // 160 - 1 = 439.
  grid_->SetColWidths(kMaterialFileCol, grid_->Width() - grid_->ColWidths(kKindCol) - 1);
}

// The title row, the label column and rows past the list are turned away first, which keeps the
// index row - 1 within items_.
void TfrmViewAdjustFiles::ClickCell(int row, int col) {
  if (row < 1 || col != kMaterialFileCol || row > static_cast<int>(items_.size())) return;
  const TMaterialItem& item = items_[static_cast<size_t>(row - 1)];
  if (!item.path.empty()) OpenMaterialFile(item.path + item.file);
}

void TfrmViewAdjustFiles::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void ViewAssociationMaterials(const nlohmann::json& row) {
  // Tested here because MaterialItemsOfRow throws for such numbers, which would otherwise happen
  // while the form is being shown.
  if (const std::string refusal = MaterialFolderRefusal(RowText(row, "djxh"), RowText(row, "dwbh")); !refusal.empty()) {
    return GetIUIService()->ShowInfo(refusal, 0);
  }
  std::unique_ptr<TfrmViewAdjustFiles, vcl::Freer> dialog(vcl::Create<TfrmViewAdjustFiles>(nullptr));
  // Has to be set before ShowModal, since FormShow reads the row.
  dialog->row = row;
  dialog->ShowModal();
}

}  // namespace ostrane
