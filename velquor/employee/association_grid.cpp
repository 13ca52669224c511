/*
 * Runs a grid in which row 0 is the header and each data row stands for one entry of a list kept
 * by the caller. Fill adds the rows and pushes their entry numbers in the same order, so
 * entries_[row - 1] belongs to grid row row. Ticks are not stored here: they are read back from
 * the check boxes whenever they are needed. Clicks are turned into entry numbers before the
 * callbacks run.
 */
#include "velquor/employee/association_grid.h"

#include <string>
#include <utility>

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "vcl/controls/win_control.h"
#include "velquor/core/view_look.h"

namespace velquor {

const char* const kDetailsLinkText = "查看详情";

namespace {

constexpr int kAssociationCheckColumn = 0;
constexpr int kNumberColumn = 1;

}  // namespace

// titles_ only views the caller's array, so that array must outlive the grid.
TAssociationGrid::TAssociationGrid(vcl::TComponent& owner, vcl::TWinControl& panel, std::string section,
                                   std::span<const common::TGridTitle> titles)
    : section_(std::move(section)), titles_(titles) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(&owner);
  grid_->SetName("grdAssociations");
  common::InitGridStyle(*grid_, &panel, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(titles_.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, section_, titles_);
  grid_->AddCheckBox(kAssociationCheckColumn, 0, false);
  SetUpLook();
}

void TAssociationGrid::SetUpLook() {
  const int link = LinkColumn();
  grid_->OnGetAlignment = [link](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kAssociationCheckColumn || col == link ? vcl::taCenter : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [link](int col) { return col == link; });
  grid_->OnCanEditCell = [](vcl::TObject*, int, int col, bool& canEdit) { canEdit = col == kAssociationCheckColumn; };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool state) {
    // The sync comes first because a click on the header's box changes the other rows, and
    // AnyTicked must see their new state. A ticked data row settles the answer without a walk over
    // the rows.
    common::SyncGridCheckBoxes(*grid_, col, row, state);
    const bool ticked = (row > 0 && state) || AnyTicked();
    if (OnTicksChanged) OnTicksChanged(ticked);
  };
  // The arguments come as row, col here but as col, row in OnCheckBoxClick.
  grid_->OnClickCell = [this, link](vcl::TObject*, int row, int col) {
    const int entry = EntryOfRow(row);
    if (col == link && entry >= 0 && OnLink) OnLink(entry);
  };
}

void TAssociationGrid::Clear() {
  rtl::UpdateScope update(*grid_);
  // The header is unfixed before the grid shrinks to one row, since a grid needs more rows than
  // fixed rows.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  grid_->SetCheckBoxState(kAssociationCheckColumn, 0, false);
  update.End();
  entries_.clear();
}

void TAssociationGrid::Fill(const std::vector<Row>& rows) {
  Clear();
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t index = 0; index < rows.size(); ++index) {
    const int row = static_cast<int>(index) + 1;
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->AddCheckBox(kAssociationCheckColumn, row, false);
    grid_->SetCells(kNumberColumn, row, std::to_string(row));
    int col = kNumberColumn + 1;
    // The texts must number two less than the columns before the link: with nine titles, six texts
    // fill columns 2 to 7 and the link takes column 8. One text more would be overwritten by the
    // link.
    for (const std::string& text : rows[index].texts) grid_->SetCells(col++, row, text);
    grid_->SetCells(LinkColumn(), row, kDetailsLinkText);
    entries_.push_back(rows[index].entry);
  }
  if (!rows.empty()) grid_->SetFixedRows(1);
}

std::vector<int> TAssociationGrid::TickedEntries() const {
  std::vector<int> ticked;
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool state = false;
    if (grid_->GetCheckBoxState(kAssociationCheckColumn, row, state) && state && EntryOfRow(row) >= 0) {
      ticked.push_back(EntryOfRow(row));
    }
  }
  return ticked;
}

int TAssociationGrid::EntryOfRow(int row) const {
  // Row 1 gives entries_[0]; the header and rows past the last entry give -1, so callers can pass
  // a clicked row unchecked.
  return row >= 1 && row <= static_cast<int>(entries_.size()) ? entries_[static_cast<size_t>(row - 1)] : -1;
}

void TAssociationGrid::SaveWidths() { common::SaveGridColumnWidths(*grid_, section_, titles_); }

}  // namespace velquor
