/*
 * Shows one employer record in a modal dialog, with contact data and unit number masked, above a
 * grid of its insurance lines. ShowYrdwDetail sets the record before showing the form, because
 * FormShow reads it for the fields and then has FillLines fill the grid.
 */
#include "ostrane/association/contribution/yrdwcbjfxxgl_ck_dialog.h"

#include <algorithm>
#include <memory>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "forms/frmYrdwcbjfxxgl_ck_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/contribution/contribution_texts.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/mask_text.h"
#include "rtl/update_scope.h"

namespace ostrane {

namespace {
const common::TGridTitle kLineTitles[] = {
    {100, "序号"}, {200, "险种类型"}, {200, "统筹区"}, {200, "单位参保缴费状态"}, {200, "单位参保日期"}};
}  // namespace

TfrmYrdwcbjfxxgl_ck::TfrmYrdwcbjfxxgl_ck(vcl::TComponent* owner) : TCbjfglDetailDlg(owner) {
  forms::BindfrmYrdwcbjfxxgl_ck(*this);
}

const vcl::TComponentClass& TfrmYrdwcbjfxxgl_ck::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmYrdwcbjfxxgl_ck>("TfrmYrdwcbjfxxgl_ck", &TCbjfglDetailDlg::StaticClass());
  return cls;
}

void TfrmYrdwcbjfxxgl_ck::FormShow(vcl::TObject* sender) {
  TCbjfglDetailDlg::FormShow(sender);
  // Without a record the fields keep their content and FillLines, which dereferences the record,
  // is not reached.
  if (record == nullptr) return;
  SetField("edtSbjbjg", AgencyName(record->GetSbjbjgDm()));
  SetField("edtDwbh", TCommonUtils::MaskTail(record->GetDwbh()));
  SetField("edtXzqh", record->GetXzqhMc());
  SetField("edtLxr", TCommonUtils::MaskSecondChar(record->GetLxrxm()));
  SetField("edtLxdh", TCommonUtils::MaskMiddle(record->GetLxdh()));
  SetField("edtLxdz", record->GetLxdz());
  SetField("edtYzbm", record->GetYzbm());
  SetField("edtDwtslb", record->GetTsdwlbMc());
  FillLines();
}

void TfrmYrdwcbjfxxgl_ck::FillLines() {
  // The grid is built on the first fill and reused later, so showing the form again does not stack
  // a second grid on the panel.
  if (grid_ == nullptr) {
    grid_ = vcl::Create<grid::TAdvStringGrid>(this);
    grid_->SetName("grid");
    common::InitGridStyle(*grid_, pnlGrid, 36, 10);
    grid_->SetColCount(static_cast<int>(std::size(kLineTitles)));
    grid_->SetFixedCols(0);
    grid_->SetRowCount(2);
    grid_->SetFixedRows(1);
    common::ApplyGridTitles(*grid_, "TfrmYrdwcbjfxxgl_ck", kLineTitles);
  }
  rtl::ComPtr<common::IDwwglcbxxItems> lines = record->GetDwCbxxList();
  const int count = lines != nullptr ? lines->GetCount() : 0;
  auto service = GetICbjfxxglIntf();
  rtl::UpdateScope update(*grid_);
  // One row is the title, and at least one ordinary row stays below it: no lines give 2 rows,
  // three lines give 4.
  grid_->SetRowCount(std::max(2, count + 1));
  for (int i = 0; i < count; ++i) {
    rtl::ComPtr<common::IDwwglcbxxItem> line = lines->GetDwwglcbxxItem(i);
    const int row = i + 1;
    grid_->SetCells(0, row, std::to_string(row));
    grid_->SetCells(1, row, line->GetXzlxMc());
    grid_->SetCells(2, row, line->GetTcqMc());
    // The line carries only the code of the payment state, so the service translates it for
    // display.
    grid_->SetCells(3, row, service->GetDwcbjfztMc(line->GetDwcbjfztDm()));
    grid_->SetCells(4, row, line->GetDwcbrq());
  }
}

void ShowYrdwDetail(common::IDwwgljcxxItem& record) {
  // The dialog has no owner, so this pointer is what frees it.
  std::unique_ptr<TfrmYrdwcbjfxxgl_ck, vcl::Freer> dialog(vcl::Create<TfrmYrdwcbjfxxgl_ck>(nullptr));
  dialog->record = &record;
  dialog->ShowModal();
}

}  // namespace ostrane
