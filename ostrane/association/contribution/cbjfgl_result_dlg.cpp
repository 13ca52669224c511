/*
 * Presents the outcome of a submission pass as a hint over a grid and turns the user's choice into
 * a retry flag. The caller sets the counts, titles and rows first, then calls ShowResultDialog;
 * FormShow builds the grid once from the titles and refills it from the rows on each show. The
 * buttons only set the modal result, so sending again is left to the caller.
 */
#include "ostrane/association/contribution/cbjfgl_result_dlg.h"

#include <algorithm>

#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/CbjfglResultDlg_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/contribution/contribution_texts.h"
#include "ostrane/core/form_classes.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"

namespace ostrane {

namespace {
constexpr int kResultRowHeight = 36;
constexpr int kResultFontSize = 10;
constexpr int kButtonGap = 10;
}  // namespace

TCbjfglResultDlg::TCbjfglResultDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindCbjfglResultDlg(*this);
}

const vcl::TComponentClass& TCbjfglResultDlg::StaticClass() {
  static const vcl::TComponentClass cls("TCbjfglResultDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TCbjfglResultDlg::LoadLayout() { LoadOstraneLayout(*this); }

void TCbjfglResultDlg::FormShow(vcl::TObject* sender) {
  Tfrm_CustomedDlg::FormShow(sender);
  lblHint->SetCaption(PassResultHint(submitted, failed));
  CentreButtons();
  // The columns are fixed by the titles present at the first show; later shows only replace the
  // rows.
  if (grid_ == nullptr) InitGrid();
  FillGrid();
}

void TCbjfglResultDlg::InitGrid() {
  std::vector<common::TGridTitle> all{{60, "序号"}};
  all.insert(all.end(), titles.begin(), titles.end());
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, kResultRowHeight, kResultFontSize);
  grid_->SetColCount(static_cast<int>(all.size()));
  grid_->SetFixedCols(0);
  // The second row has to exist before the header is fixed, because a grid needs at least one row
  // that is not fixed.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  common::ApplyGridTitles(*grid_, ClassType().ClassName(), all);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int, const vcl::TRect& rect, grid::TGridDrawState) {
    if (col == 0) common::DrawCellLeftLine(*grid_, rect);
  };
}

void TCbjfglResultDlg::FillGrid() {
  rtl::UpdateScope update(*grid_);
  // Three items give four grid rows, the header included; no items still give two, which leaves
  // one blank row under the header.
  grid_->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    grid_->SetCells(0, row, std::to_string(row));
    // Column 0 holds the running number, so text c of an item lands in column c + 1 and must
    // follow the order of the titles.
    for (size_t c = 0; c < rows[i].size(); ++c) grid_->SetCells(static_cast<int>(c) + 1, row, rows[i][c]);
  }
}

void TCbjfglResultDlg::Resize() {
  Tfrm_CustomedDlg::Resize();
  CentreButtons();
}

void TCbjfglResultDlg::CentreButtons() {
  if (btnRetry == nullptr || btnClose == nullptr || btnRetry->Parent() == nullptr) return;
  // The pair is centred as one block: with a parent 500 wide and two buttons of 100 the block is
  // 210, so the buttons start at 145 and 255.
  const int width = btnRetry->Width() + kButtonGap + btnClose->Width();
  const int left = (btnRetry->Parent()->ClientWidth() - width) / 2;
  btnRetry->SetLeft(left);
  btnClose->SetLeft(left + btnRetry->Width() + kButtonGap);
}

void TCbjfglResultDlg::btnRetryClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TCbjfglResultDlg::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// An empty or unknown code also counts as a failure.
std::string ResultText(const std::string& cljgDm) { return cljgDm == kAssociatedCode ? "成功" : "失败"; }

// A close by any way other than the retry button gives false as well, since only mrOk is accepted.
bool ShowResultDialog(TCbjfglResultDlg& dialog) { return dialog.ShowModal() == vcl::mrOk; }

}  // namespace ostrane
