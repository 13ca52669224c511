/*
 * Builds the grid that lists declaration groups and fills it with one row per group. The flag
 * given to the constructor chooses five or seven columns, and the titles, the filling and the
 * saving of widths all follow it. FormCreate must have run before Fill, which uses grid_ without a
 * check.
 */
#include "velquor/occupational_injury/zyshx_group_dlg.h"

#include <array>
#include <span>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "forms/ZyshxGroupDlg_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/number_text.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/dialog_grid.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/occupational_injury/ptqy_item_fields.h"

namespace velquor {

namespace {

const std::array<common::TGridTitle, 7> kConfirmTitles{{{60, "序号"},
                                                        {120, "待申报信息条数"},
                                                        {200, "主管税务机关"},
                                                        {200, "单位编号"},
                                                        {200, "社保经办机构"},
                                                        {100, "处理结果"},
                                                        {200, "失败原因"}}};
// Gives the titles as a view on static arrays, so the span stays valid after the return. Without
// the result, first(5) leaves out "处理结果" and "失败原因".
std::span<const common::TGridTitle> GroupGridTitles(bool withResult) {
  // The result counts the items it sent.
  static const std::array<common::TGridTitle, 7> kResultTitles = [] {
    auto titles = kConfirmTitles;
    titles[1].caption = "申报信息条数";
    return titles;
  }();
  return withResult ? std::span<const common::TGridTitle>(kResultTitles)
                    : std::span<const common::TGridTitle>(kConfirmTitles).first(5);
}

// The group's status code; a text that is no number counts as 0.
int32_t GroupStatusOf(host::IFpsbRecord& group) {
  int32_t status = 0;
  return rtl::TryStrToInt(RecordFieldText(group, "sbzt"), status) ? status : 0;
}

}  // namespace

TZyshxGroupDlg::TZyshxGroupDlg(vcl::TComponent* owner, bool withResult, std::string widthsSection)
    : dialogs::Tfrm_CustomedDlg(owner), withResult_(withResult), widthsSection_(std::move(widthsSection)) {
  forms::BindZyshxGroupDlg(*this);
}

const vcl::TComponentClass& TZyshxGroupDlg::StaticClass() {
  // Abstract: only its two dialogs are made.
  static const vcl::TComponentClass cls("TZyshxGroupDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TZyshxGroupDlg::LoadLayout() { LoadVelquorLayout(*this); }

void TZyshxGroupDlg::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSbxx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  const auto titles = GroupGridTitles(withResult_);
  SetUpDialogGrid(*grid_, static_cast<int>(titles.size()));
  // Row 1 has no group yet; a height of 0 hides it, so that the headings stand alone until Fill
  // runs.
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, widthsSection_, titles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Headings and the first two columns, the serial number and the item count, are centred; the
    // longer texts start at the left.
    h = row == 0 || col < 2 ? vcl::taCenter : vcl::taLeftJustify;
  };
}

void TZyshxGroupDlg::FormDestroy(vcl::TObject* sender) {
  // An error while saving the widths is logged and stops here, so that the base FormDestroy below
  // still runs.
  try {
    // Uses the same titles as FormCreate, so the widths saved match the columns that were built.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, widthsSection_, GroupGridTitles(withResult_));
  } catch (const std::exception& e) {
    common::LogError(std::string("[TZyshxGroupDlg.FormDestroy]") + e.what());
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TZyshxGroupDlg::Fill(host::IPtqySbbcItemList& groups) {
  const int count = groups.GetCount();
  // Three groups make four rows with the heading. No groups still make two, and the second stays
  // hidden by the height of 0 set next.
  grid_->SetRowCount(count > 0 ? count + 1 : 2);
  grid_->SetRowHeights(1, 0);
  HdsbRowNames names;
  for (int i = 0; i < count; ++i) {
    rtl::ComPtr<host::IPtqySbbcItem> group = groups.GetGroup(i);
    const int row = i + 1;
    // Gives the row its normal height; row 1 was hidden just before the loop.
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->SetCells(0, row, std::to_string(row));
    grid_->SetCells(1, row, std::to_string(group->GetItems()->GetCount()));
    grid_->SetCells(2, row, names.TaxOfficeName(RecordFieldText(*group, kTaxOffice)));
    grid_->SetCells(3, row, RecordFieldText(*group, kUnitNumber));
    grid_->SetCells(4, row, names.AgencyName(RecordFieldText(*group, kAgency)));
    // Columns 5 and 6 exist in the result grid alone, so the confirmation stops here.
    if (!withResult_) continue;
    grid_->SetCells(5, row, DeclStatusName(GroupStatusOf(*group)));
    // The code decides whether a reason appears, not the status in column 5: "00000" leaves the
    // cell empty, another code shows the group's message.
    grid_->SetCells(6, row, RecordFieldText(*group, "code") != "00000" ? RecordFieldText(*group, "message") : "");
  }
}

}  // namespace velquor
