// The paged record grid of TFrmDwJfzmDy: fourteen columns with a check box per record on the page, and
// the two filters (collecting tax office, unit number) that decide the shown records.

#include <array>
#include <vector>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/certificate/dw_jfzm/dw_jfzm_dy_view.h"
#include "velquor/certificate/insurance_type_option.h"
#include "velquor/certificate/payment_record_texts.h"
#include "velquor/certificate/tick_grid.h"
#include "velquor/certificate/unit_payment_records.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/refund_combo.h"

namespace velquor {

namespace {

// The grid is created and its column widths are saved under this one name, so the two uses must
// stay the same.
constexpr char kUnitRecordsLayoutName[] = "view_dwwszmdy2";
// These indexes count from 0 in kUnitRecordsTitles: 4 is 社保经办机构, 6 is 险种类型 and 13 is 实缴（退）金额.
// Moving a title means changing them too.
constexpr int kUnitRecordsCheckColumn = 0;
constexpr int kUnitRecordsAgencyColumn = 4;
constexpr int kUnitRecordsTypeColumn = 6;
constexpr int kUnitRecordsAmountColumn = 13;
constexpr int kWideColumn = 180;

// Width and caption of each column. AppendRow lists its cells in this same order, so a column is
// added or moved in both places.
const std::array<common::TGridTitle, 14> kUnitRecordsTitles = {{{40, ""},
                                                                {50, "序号"},
                                                                {180, "电子税票号码"},
                                                                {180, "税务征收机关"},
                                                                {180, "社保经办机构"},
                                                                {100, "单位编号"},
                                                                {180, "险种类型"},
                                                                {180, "征收项目"},
                                                                {180, "征收品目"},
                                                                {180, "征收子目"},
                                                                {200, "费款所属期起止"},
                                                                {180, "缴（退）费日期"},
                                                                {180, "入（退）库日期"},
                                                                {180, "实缴（退）金额"}}};

// Both the call's answer and the state it writes must be true; a header cell that yields no state
// counts as not ticked.
bool HeaderTicked(const grid::TAdvStringGrid& grid) {
  bool state = false;
  return grid.GetCheckBoxState(kUnitRecordsCheckColumn, 0, state) && state;
}

}  // namespace

// Needs area_, which FormCreate sets beforehand. The first callback reports whether there are
// records at all, which the row count cannot tell, because an empty grid still has a row 1.
// Unwanted columns get width 0 instead of being removed, so the column indexes hold in every area.
void TFrmDwJfzmDy::InitGrid() {
  grid_ = CreateTickGrid(
      this, pnlGrid,
      {"grdDwJfzm", kUnitRecordsLayoutName, kHouseGridRowHeight, kHouseGridFontSize, kUnitRecordsAmountColumn,
       kHouseHeaderColor},
      kUnitRecordsTitles, [this] { return !shown_.empty(); }, [this] { UpdateOutputButtons(); });
  ResetGrid();
  grid_->SetColWidths(kUnitRecordsTypeColumn, ShowsInsuranceTypeColumn() ? kWideColumn : 0);
  grid_->SetColWidths(kUnitRecordsAgencyColumn, area_ == "31" ? 0 : kWideColumn);
}

// The empty state is the title row plus one row of height 0, as a string grid wants at least one
// row that is not fixed. Code that walks the rows must therefore not take row 1 for a record
// without looking at shown_.
void TFrmDwJfzmDy::ResetGrid() {
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetRowHeights(1, 0);
  grid_->SetCheckBoxState(kUnitRecordsCheckColumn, 0, false);
}

void TFrmDwJfzmDy::FormDestroy(vcl::TObject*) {
  // The grid is missing when the form goes away before InitGrid has run. A failure to save the
  // widths is logged and does not stop the form from closing.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kUnitRecordsLayoutName, kUnitRecordsTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmDwJfzmDy.FormDestroy]") + e.what());
  }
}

// The former choices are dropped first, so a filter from an earlier search cannot carry over to
// new records. The office names are dealt with before the offices are collected, and before
// ApplyFilter draws shown_ from the same records_.
void TFrmDwJfzmDy::FillFilterLists() {
  taxOffice_.clear();
  unit_.clear();
  FillMissingOfficeNames(records_);
  std::vector<ComboEntry> offices;
  for (const auto& [name, code] : CollectingOffices(records_)) offices.push_back({name, code});
  FillCombo(*cbbSwjg, offices, true);
  std::vector<ComboEntry> units;
  for (const auto& unit : UnitNumbers(records_)) units.push_back({unit, unit});
  FillCombo(*cbbDwbh, units, true);
}

// Both boxes are read on each call, so the two filters work together whichever of them was
// changed.
void TFrmDwJfzmDy::cbbSwjgChange(vcl::TObject*) {
  taxOffice_ = Chosen(*cbbSwjg);
  unit_ = Chosen(*cbbDwbh);
  ApplyFilter();
}

// records_ stays whole and shown_ is drawn from it anew, so widening a filter needs no new query.
// The count is set before the pages are computed, and page 1 is shown because the current page may
// not exist in a shorter list. Ticks are lost, as the rows are rebuilt.
void TFrmDwJfzmDy::ApplyFilter() {
  shown_ = FilterUnitRecords(records_, taxOffice_, unit_);
  FRecordCount = static_cast<int32_t>(shown_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

// number is the record's position in shown_ counted from 1, so it runs on across pages. The record
// is a reference into shown_, which means the insurance type name stored here stays with it and is
// still there when the ticked rows are collected.
void TFrmDwJfzmDy::AppendRow(nlohmann::json& record, int64_t number) {
  record["xzlxMc"] = RecordInsuranceType(record);
  const std::string cells[] = {"",
                               std::to_string(number),
                               rtl::JsonMemberText(record, "dzsphm"),
                               rtl::JsonMemberText(record, "zsswjgMc"),
                               rtl::JsonMemberText(record, "sbjbjgMc"),
                               rtl::JsonMemberText(record, "dwsbbm"),
                               rtl::JsonMemberText(record, "xzlxMc"),
                               RecordLevyName(record, 0),
                               RecordLevyName(record, 1),
                               RecordLevyName(record, 2),
                               UnitGridPeriod(record),
                               UnitDay(record, "jfrq"),
                               UnitDay(record, "rkrq"),
                               UnitAmountText(record)};
  // The old row count is the index of the new row: with just the title row present, the first
  // record lands in row 1.
  const int row = grid_->RowCount();
  grid_->SetRowCount(row + 1);
  grid_->SetRowHeights(row, kHouseGridRowHeight);
  grid_->AddCheckBox(kUnitRecordsCheckColumn, row, false);
  // cells[0] is an empty placeholder for the check box column, which keeps cell and column indexes
  // equal. The array must have an entry for each grid column.
  for (int col = 1; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
}

bool TFrmDwJfzmDy::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // The rebuilt rows come with unticked boxes, so there is nothing to print until one is ticked.
  btnPrint->SetEnabled(false);
  rtl::UpdateScope update(*grid_);
  grid_->SetCheckBoxState(kUnitRecordsCheckColumn, 0, false);
  // The title row is released before the count drops to 1, since otherwise every remaining row
  // would be fixed.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  // With first at 20, a page size of 10 and 25 shown records, the loop takes indexes 20 to 24 and
  // numbers them 21 to 25. A negative first adds no rows.
  const int64_t first = FirstRowIndex(page);
  const int64_t end = first + FPageSize;
  for (int64_t index = first; index >= 0 && index < end && index < static_cast<int64_t>(shown_.size()); ++index) {
    AppendRow(shown_[static_cast<size_t>(index)], index + 1);
  }
  // Just the title row means the page is empty. Otherwise the title can be fixed again, now that a
  // row follows it.
  if (grid_->RowCount() == 1) ResetGrid();
  else grid_->SetFixedRows(1);
  return true;
}

nlohmann::json TFrmDwJfzmDy::CollectTickedRows() const {
  if (HeaderTicked(*grid_)) return shown_;
  nlohmann::json ticked = nlohmann::json::array();
  const int64_t first = FirstRowIndex(FCurPage);
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool state = false;
    // Reverses the layout made by GotoPage: with first at 20, row 3 is index 22. The range check
    // below also rejects the zero-height row of an empty grid.
    const int64_t index = first + row - 1;
    if (grid_->GetCheckBoxState(kUnitRecordsCheckColumn, row, state) && state && index >= 0 &&
        index < static_cast<int64_t>(shown_.size())) {
      ticked.push_back(shown_[static_cast<size_t>(index)]);
    }
  }
  return ticked;
}

// Looks at the rows of the current page and stops at the first ticked one. An empty shown_ ends
// the loop at once, so the hidden row cannot enable the buttons.
void TFrmDwJfzmDy::UpdateOutputButtons() {
  bool any = false;
  for (int row = 1; row < grid_->RowCount() && !any && !shown_.empty(); ++row) {
    bool state = false;
    any = grid_->GetCheckBoxState(kUnitRecordsCheckColumn, row, state) && state;
  }
  btnPrint->SetEnabled(any);
  btnExportExcel->SetEnabled(any);
}

}  // namespace velquor
