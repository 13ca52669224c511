/*
 * Runs the modal dialog that lists one record's employees page by page. SetRecord has to come
 * before ShowModal, because FormShow reads the state to show or hide the button panel and at once
 * searches with the record's id. btnSearchClick rebuilds condition_, counts the matches and calls
 * GotoPage, which loads one page under that condition. Export and printing use condition_ too, not
 * the edit fields, so they follow the last search even if the user has typed something since.
 */
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_dialog.h"

#include <memory>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZgfpsbjlMx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/document_type_choices.h"
#include "common/wait_hint.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_look.h"
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_columns.h"

namespace velquor {

namespace {

// The sbzt value for which FormShow makes the button panel visible; the initial -1 keeps it
// hidden.
constexpr int kDeclared = 1;

}  // namespace

TFrmZgfpsbjlMx::TFrmZgfpsbjlMx(vcl::TComponent* owner) : TFrmPageDlgBase(owner) {
  forms::BindFrmZgfpsbjlMx(*this);
}

const vcl::TComponentClass& TFrmZgfpsbjlMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZgfpsbjlMx>("TFrmZgfpsbjlMx", &TFrmPageDlgBase::StaticClass());
  return cls;
}

void TFrmZgfpsbjlMx::SetRecord(int recordId, int sbzt) {
  recordId_ = recordId;
  sbzt_ = sbzt;
}

void TFrmZgfpsbjlMx::FormCreate(vcl::TObject* sender) {
  TFrmPageDlgBase::FormCreate(sender);
  CreateGrid();
  CreateExportMenu();
}

void TFrmZgfpsbjlMx::CreateExportMenu() {
  btnExportEx = CreateMenuPopControl(*this, pnlButton, "btnExportEx", "导出",
                                     {{"N1", "导出列表", [this](vcl::TObject* s) { N1Click(s); }},
                                      {"PDF1", "导出PDF", [this](vcl::TObject* s) { PDF1Click(s); }}},
                                     pmExport, exportList_);
  // Takes its top and height from btnPrint so that the two buttons line up.
  btnExportEx->SetBounds(0, btnPrint->Top(), 90, btnPrint->Height());
}

void TFrmZgfpsbjlMx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdZgfpsbMx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid::TGridOptions options = grid_->Options();
  // Cells are selected singly instead of as whole rows. The other options are read first and
  // written back unchanged.
  options.Exclude(grid::goRowSelect);
  grid_->SetOptions(options);
  grid_->SetColCount(kZgfpsbMxColumnCount);
  common::ApplyGridTitles(*grid_, kZgfpsbMxWidthSection, ZgfpsbMxColumnTitles());
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The header test comes first, so the captions of the amount columns are centred as well.
    if (row == 0) h = vcl::taCenter;
    else if (col >= kZgfpsbMxFirstAmountColumn && col <= kZgfpsbMxLastAmountColumn) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  ClearGrid();
}

// The header and one empty row of no height under it.
void TFrmZgfpsbjlMx::ClearGrid() {
  // A fixed header row needs another row beneath it, so the count is set to 2 before the row is
  // fixed. The spare row is blanked and folded to height 0; GotoPage has to unfold it again.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

void TFrmZgfpsbjlMx::FormShow(vcl::TObject* sender) {
  TFrmPageDlgBase::FormShow(sender);
  common::TWaitHint hint("正在加载");
  // The choices must be in place before the search below, which reads the chosen type from this
  // box.
  FillDocumentTypeChoices(*cbbZjlx);
  AdjustComboDropWidth(*cbbZjlx);
  pnlButton->SetVisible(sbzt_ == kDeclared);
  btnSearchClick(nullptr);
}

void TFrmZgfpsbjlMx::FormDestroy(vcl::TObject* sender) {
  TFrmPageDlgBase::FormDestroy(sender);
  FreePopList(exportList_);
  try {
    // grid_ is null if CreateGrid never ran. A failure to save the widths is logged and goes no
    // further, so it cannot disturb the closing of the form.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kZgfpsbMxWidthSection, ZgfpsbMxColumnTitles());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmZgfpsbjlMx.FormDestroy]") + e.what());
  }
}

void TFrmZgfpsbjlMx::btnSearchClick(vcl::TObject*) {
  // The condition is built anew each time, so a filter the user has emptied does not linger.
  // Record 12 with only a name typed gives "zbid" = "12" and "xm", with no key for the blank
  // fields.
  condition_ = {{"zbid", std::to_string(recordId_)}};
  const std::string xm = rtl::Trim(edtXm->Text());
  const std::string zjhm = rtl::Trim(edtZjhm->Text());
  const std::string type = ChosenRelatedItem(*cbbZjlx);
  if (!xm.empty()) condition_["xm"] = xm;
  if (!type.empty()) condition_["zjlx"] = type;
  if (!zjhm.empty()) condition_["zjhm"] = zjhm;
  ClearGrid();
  // Both buttons go off before the count and come back only when there are records, so an empty
  // result cannot be exported or printed.
  btnExportEx->SetEnabled(false);
  btnPrint->SetEnabled(false);
  FRecordCount = common::GetIHdsbMgr()->CountZgfpsbMx(condition_);
  // A negative count is taken as no records, which keeps it out of the label and the page count.
  if (FRecordCount < 0) FRecordCount = 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  if (FRecordCount <= 0) return;
  btnExportEx->SetEnabled(true);
  btnPrint->SetEnabled(true);
  GotoPage(1);
}

// Changes the inputs only: condition_ and the rows on show stay as they are until the next search.
void TFrmZgfpsbjlMx::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
}

bool TFrmZgfpsbjlMx::GotoPage(int32_t page) {
  TFrmPageDlgBase::GotoPage(page);
  nlohmann::json rows = nlohmann::json::array();
  // A failed load and an answer that is not an array both become an empty page: the grid is left
  // cleared and the result is false.
  if (!common::GetIHdsbMgr()->LoadZgfpsbMx(condition_, rows, FCurPage, FPageSize) || !rows.is_array()) {
    rows = nlohmann::json::array();
  }
  ClearGrid();
  if (rows.empty()) return false;
  // Built once per page, outside the loop, because its constructor fetches the code tables.
  const ZgfpsbMxRowTexts names;
  const int64_t first = FirstRowIndex(FCurPage);
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(rows.size()) + 1);
  grid_->SetFixedRows(1);
  // Undoes the zero height from ClearGrid; without this the page's first employee would be
  // invisible.
  grid_->SetRowHeights(1, kHouseGridRowHeight);
  for (size_t index = 0; index < rows.size(); ++index) {
    // If the page's first index is 50, its first row is numbered 51 but goes into grid row 1,
    // under the header.
    const auto texts = names.Texts(rows[index], first + static_cast<int64_t>(index) + 1);
    for (int col = 0; col < kZgfpsbMxColumnCount; ++col) grid_->SetCells(col, static_cast<int>(index) + 1, texts[col]);
  }
  return true;
}

void ShowZgfpsbjlMx(int recordId, int sbzt) {
  // ShowModal returns when the dialog closes, so the dialog lives just that long, and it is freed
  // even if an exception passes through.
  std::unique_ptr<TFrmZgfpsbjlMx, vcl::Freer> dialog(vcl::Create<TFrmZgfpsbjlMx>(nullptr));
  dialog->SetRecord(recordId, sbzt);
  dialog->ShowModal();
}

}  // namespace velquor
