/*
 * Shows the outcome of the association requests stored under one djxh, with one grid line per
 * material file. FormShow reads the records into items_, builds the grid on the first showing and
 * fills it. items_ is a flat JSON array: some keys feed the columns of kResultColumns, while "id",
 * "spztCode" and "path" stay hidden and drive merging, colour and opening. ItemText maps grid row
 * n to items_[n - 1] for filling, painting and clicks alike.
 */
#include "ostrane/association/view_gldj_result_dialog.h"

#include <memory>

#include "common/grid_col_merge.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/dwjfwgldj_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmViewGldjResult_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/association_row_rules.h"
#include "ostrane/association/association_row_text.h"
#include "ostrane/association/association_work_list.h"
#include "ostrane/association/materials_file_list.h"
#include "ostrane/association/materials_folder.h"
#include "ostrane/association/materials_open.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/grid_metrics.h"
#include "rtl/update_scope.h"
#include "vcl/kernel/cursor.h"

namespace ostrane {

namespace {

constexpr char kResultGridSection[] = "TfrmViewGldjResult_InitGrid";
constexpr char kSubmittedStates[] = "1,2,3";
// These two indexes follow the order of kResultColumns: "spzt" is at 3 and "file" at 5. Moving a
// column means changing them, the alignment rule in InitGrid and the merged columns in FillGrid.
constexpr int kResultCol = 3;
constexpr int kFileCol = 5;

struct TResultColumn {
  common::TGridTitle title;
  const char* key;
};
const TResultColumn kResultColumns[] = {{{130, "单位编号"}, "dwbh"}, {{170, "社保经办机构"}, "sbjbjgmc"},
                                  {{80, "匹配类型"}, "pplx"},   {{90, "审核结果"}, "spzt"},
                                  {{150, "审核意见"}, "spyj"},  {{180, "审核材料"}, "file"}};

// Only the first character counts, and an empty code takes the default colour. The code '9' is the
// one ItemOfRow sets for a failed submission; TColor keeps red in its low byte, so its 255 is pure
// red.
vcl::TColor ResultColor(const std::string& spztCode) {
  switch (spztCode.empty() ? '\0' : spztCode[0]) {
    case '0': return 695807;
    case '1': return 2932296;
    case '2': return 140276;
    case '9': return 255;
    default: return 3355443;
  }
}

// Builds the part that the lines of one record share. A RowTjzt of 2 means the submission failed,
// and then the result text, the reason (taken from "sbyy" instead of "spyj") and the colour code
// are all replaced together.
nlohmann::json ItemOfRow(const nlohmann::json& row) {
  const bool failed = RowTjzt(row) == 2;
  // JSON keys are case-sensitive: the row spells "sbjbjgMc" with a capital M, the item "sbjbjgmc"
  // without it, as kResultColumns expects. The path and file stay empty until ResultItemsOfRows
  // fills them.
  return {{"dwbh", ShownUnitNumber(row, TGldjMode::Add)},
          {"id", RowText(row, "id")},
          {"sbjbjgmc", RowText(row, "sbjbjgMc")},
          {"pplx", MatchTypeText(row)},
          {"spzt", failed ? std::string("提交失败") : ApprovalStateText(RowSpzt(row))},
          {"spyj", RowText(row, failed ? "sbyy" : "spyj")},
          {"spztCode", failed ? std::string("9") : RowSpzt(row)},
          {"path", ""},
          {"file", ""}};
}

}  // namespace

// A record with two files of one kind and one of another gives three items that differ only in
// path and file. A record without files still gives one item, so its result is not lost from the
// list.
nlohmann::json ResultItemsOfRows(const std::vector<nlohmann::json>& rows) {
  nlohmann::json items = nlohmann::json::array();
  for (const nlohmann::json& row : rows) {
    const nlohmann::json base = ItemOfRow(row);
    // Numbers that cannot name a folder leave the files listed but not openable.
    const bool named = MaterialFolderRefusal(RowText(row, "djxh"), RowText(row, "dwbh")).empty();
    // MaterialFolders is called only for usable numbers; otherwise three empty folders stand in,
    // and an empty path is what ClickCell takes as not openable.
    const auto folders = named ? MaterialFolders(RowText(row, "djxh"), RowText(row, "dwbh"))
                               : std::array<std::string, 3>{};
    const size_t before = items.size();
    for (size_t kind = 0; kind < kMaterialKinds.size(); ++kind) {
      for (const std::string& name : SplitFileList(RowText(row, kMaterialKinds[kind].rowKey))) {
        nlohmann::json item = base;
        item["path"] = folders[kind];
        item["file"] = name;
        items.push_back(std::move(item));
      }
    }
    // An unchanged size means that no kind added a file for this record.
    if (items.size() == before) items.push_back(base);
  }
  return items;
}

TfrmViewGldjResult::TfrmViewGldjResult(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmViewGldjResult(*this);
}

const vcl::TComponentClass& TfrmViewGldjResult::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmViewGldjResult>("TfrmViewGldjResult", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmViewGldjResult::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmViewGldjResult::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  // Comes first because FillGrid and the colour callback set up in InitGrid both look their values
  // up in items_.
  ReadItems();
  if (grid_ == nullptr) InitGrid();
  FillGrid();
}

// Queries with djxh, so that has to be set before the form is shown. Without a result pack the
// list is simply empty.
void TfrmViewGldjResult::ReadItems() {
  std::vector<nlohmann::json> rows;
  rtl::ComPtr<common::IDwjfwgldjDAORIntf> pack;
  common::GetIKjywrService()->queryGldjsq(djxh, kSubmittedStates, pack);
  for (bool more = pack != nullptr && pack->First(); more && !pack->Eof(); more = pack->Next()) {
    rows.push_back(StoredAssociationRow(*pack));
    // Leaves the loop on the last record, so Next is not called past the end: with a Count of 3 it
    // stops at index 2, as 2 + 1 >= 3.
    if (pack->CurrentIndex() + 1 >= pack->Count()) break;
  }
  items_ = ResultItemsOfRows(rows);
}

// The title row and rows past the items give "". The blank row that FillGrid leaves for an empty
// list depends on this, as painting and clicks ask for its values too.
std::string TfrmViewGldjResult::ItemText(int row, const char* key) const {
  if (row < 1 || row > static_cast<int>(items_.size())) return "";
  return RowText(items_[static_cast<size_t>(row - 1)], key);
}

void TfrmViewGldjResult::InitGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, vtGldjList, kGridRowHeight, kGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kResultColumns)));
  grid_->SetFixedCols(0);
  // Two rows, because the fixed title row needs a normal row beside it; FillGrid replaces the
  // count.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedColor(kGridHeaderColor);
  std::vector<common::TGridTitle> titles;
  for (const TResultColumn& column : kResultColumns) titles.push_back(column.title);
  common::ApplyGridTitles(*grid_, kResultGridSection, titles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 || col == 2 || col == kResultCol ? vcl::taCenter : vcl::taLeftJustify;
  };
  // Runs while the grid paints and reads the current items_, so the colours follow a refill
  // without being set again.
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush&,
                                 vcl::TFont& font) {
    if (row < 1) return;
    if (col == kFileCol) font.SetColor(common::kGridLinkColor);
    // The colour comes from the hidden code and not from the shown text, so the wording can change
    // without affecting it.
    if (col == kResultCol) font.SetColor(ResultColor(ItemText(row, "spztCode")));
  };
  grid_->OnGetCellCursor = [](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row > 0 && col == kFileCol) cursor = vcl::crHandPoint;
  };
  grid_->OnCanEditCell = [](vcl::TObject*, int, int, bool& canEdit) { canEdit = false; };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { ClickCell(row, col); };
}

void TfrmViewGldjResult::FillGrid() {
  rtl::UpdateScope update(*grid_);
  // Keeps a blank row under the titles when there are no items, since the fixed row cannot stand
  // alone: 0 items give 2 rows, 1 gives 2, and 3 give 4.
  grid_->SetRowCount(std::max<int>(2, static_cast<int>(items_.size()) + 1));
  common::TColMerge& merge = common::GetColMerge();
  merge.CheckGrid(*grid_, {});
  // Lines built from one record carry the same id, so the key tells them apart from a neighbouring
  // record that happens to show the same text.
  merge.OnGetRowKey = [this](int row, std::string& key) { key = ItemText(row, "id"); };
  for (int row = 1; row <= static_cast<int>(items_.size()); ++row) {
    for (int col = 0; col < static_cast<int>(std::size(kResultColumns)); ++col) {
      grid_->SetCells(col, row, ItemText(row, kResultColumns[col].key));
    }
    // The file column is left out, because it is the one that differs between the lines of a
    // record.
    merge.MergeNext({0, 1, 2, 3, 4});
  }
  update.End();
  FitFileColumn();
}

void TfrmViewGldjResult::FitFileColumn() {
  // The title row counts towards the height. Rows that fill the grid or exceed it leave the column
  // at its set width.
  if (static_cast<int>(items_.size() + 1) * kGridRowHeight >= grid_->Height()) return;
  int others = 0;
  for (int col = 0; col < kFileCol; ++col) others += grid_->ColWidths(col);
  // With the title widths as given the other columns take 130 + 170 + 80 + 90 + 150 = 620, so a
  // grid 900 wide leaves 900 - 620 - 1 = 279.
  grid_->SetColWidths(kFileCol, grid_->Width() - others - 1);
}

// Needs no row check of its own: for the title row or a blank row ItemText gives an empty path,
// and nothing is opened.
void TfrmViewGldjResult::ClickCell(int row, int col) {
  if (col != kFileCol) return;
  const std::string path = ItemText(row, "path");
  if (!path.empty()) OpenMaterialFile(path + ItemText(row, "file"));
}

void TfrmViewGldjResult::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void ViewAssociationResults(const std::string& djxh) {
  std::unique_ptr<TfrmViewGldjResult, vcl::Freer> dialog(vcl::Create<TfrmViewGldjResult>(nullptr));
  // Set before ShowModal, because ReadItems queries with it while the form is being shown.
  dialog->djxh = djxh;
  dialog->ShowModal();
}

}  // namespace ostrane
