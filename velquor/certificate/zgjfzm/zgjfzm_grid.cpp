// The payment-record grid of TFrmZgjfzm: fourteen columns with a check box per record, narrowed to the
// collecting tax office chosen in the filter.

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/certificate/zgjfzm/zgjfzm_view.h"
#include "velquor/certificate/insurance_type_option.h"
#include "velquor/certificate/payment_record_texts.h"
#include "velquor/certificate/tick_grid.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/refund_combo.h"

namespace velquor {

namespace {

constexpr char kEmployeeRecordsLayoutName[] = "view_zgjfzm3";
constexpr int kEmployeeRecordsCheckColumn = 0;
// Index of "险种类型" in the titles below; it must move with that entry, as must kDateColumn with
// "入（退）库日期".
constexpr int kEmployeeRecordsTypeColumn = 6;
constexpr int kEmployeeRecordsTypeWidth = 220;
constexpr int kDateColumn = 12;

// The order is shared with the cells array in FillGrid, which is indexed by the same column
// numbers, so a column added or moved here must be changed there too.
const std::array<common::TGridTitle, 14> kEmployeeRecordsTitles = {{{40, ""},
                                                                    {50, "序号"},
                                                                    {220, "税务征收机关"},
                                                                    {220, "社保经办机构"},
                                                                    {120, "人员编号"},
                                                                    {120, "单位编号"},
                                                                    {kEmployeeRecordsTypeWidth, "险种类型"},
                                                                    {220, "征收项目"},
                                                                    {220, "征收品目"},
                                                                    {220, "征收子目"},
                                                                    {140, "费款所属期起"},
                                                                    {140, "费款所属期止"},
                                                                    {150, "入（退）库日期"},
                                                                    {150, "实缴（退）金额"}}};

}  // namespace

// Both callbacks read grid_ when they run, so they may run only after the assignment here is
// complete. The first answers whether there is any record row below the header.
void TFrmZgjfzm::CreateGrid() {
  grid_ = CreateTickGrid(
      this, pnlGrid,
      {"grdZgjfzm", kEmployeeRecordsLayoutName, kHouseGridRowHeight, kHouseGridFontSize, kDateColumn,
       kHouseHeaderColor},
      kEmployeeRecordsTitles, [this] { return grid_->RowCount() > 1; }, [this] { UpdateOutputButtons(); });
  // A hidden type column keeps its place with width 0, so the column numbers stay the same in
  // every area.
  grid_->SetColWidths(kEmployeeRecordsTypeColumn, ShowsInsuranceTypeColumn() ? kEmployeeRecordsTypeWidth : 0);
}

// The menu entries are freed before the check, as they do not depend on the grid. A failure to
// save the widths is only logged, so that it cannot stop the form from closing.
void TFrmZgjfzm::FormDestroy(vcl::TObject*) {
  FreePopList(exportEntries_);
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kEmployeeRecordsLayoutName, kEmployeeRecordsTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmZgjfzm.FormDestroy]") + e.what());
  }
}

// Empties what is shown but leaves records_ alone, which lets a change of filter refill the grid
// without a new query. The header box is unticked too, since it would otherwise stand ticked above
// fresh, unticked rows.
void TFrmZgjfzm::ClearResult() {
  shown_ = nlohmann::json::array();
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetCheckBoxState(kEmployeeRecordsCheckColumn, 0, false);
  btnPrint->SetEnabled(false);
  btnExport->SetEnabled(false);
  btn_export->SetEnabled(false);
}

// Expects records_ to hold the new result. The old choice is dropped first, as its office may not
// occur any more, and missing names are filled in before the offices are collected, because the
// names become the entries.
void TFrmZgjfzm::FillTaxOfficeFilter() {
  taxOffice_.clear();
  FillMissingOfficeNames(records_);
  std::vector<ComboEntry> entries;
  for (const auto& [name, code] : CollectingOffices(records_)) entries.push_back({name, code});
  FillCombo(*cbbSwjg, entries, true);
}

void TFrmZgjfzm::cbbSwjgChange(vcl::TObject*) {
  taxOffice_ = Chosen(*cbbSwjg);
  FillGrid();
}

// Keeps one rule that the ticks rely on: grid row r shows shown_[r - 1]. Each record is therefore
// appended to both in the same pass, and ClearResult resets both together.
void TFrmZgjfzm::FillGrid() {
  ClearResult();
  rtl::UpdateScope update(*grid_);
  for (auto& record : records_) {
    // An empty choice lists every record; otherwise the codes are compared without regard to case.
    if (!taxOffice_.empty() && !rtl::SameText(rtl::JsonMemberText(record, "zsswjgDm"), taxOffice_)) continue;
    // Stored in the record itself, before it is copied to shown_, because the spreadsheet export
    // later reads xzlxMc from the ticked copies.
    record["xzlxMc"] = RecordInsuranceType(record);
    // The number counts listed records, not received ones: if the filter keeps only the third
    // record, it is shown as 1. Cell 0 stays empty for the check box.
    const std::string cells[] = {"",
                                 std::to_string(shown_.size() + 1),
                                 rtl::JsonMemberText(record, "zsswjgMc"),
                                 rtl::JsonMemberText(record, "sbjbjgMc"),
                                 rtl::JsonMemberText(record, "grsbbm"),
                                 TextOrEmpty(record, "dwsbbm"),
                                 rtl::JsonMemberText(record, "xzlxMc"),
                                 RecordLevyName(record, 0),
                                 RecordLevyName(record, 1),
                                 RecordLevyName(record, 2),
                                 rtl::JsonMemberText(record, "fkssqq"),
                                 rtl::JsonMemberText(record, "fkssqz"),
                                 EntryDate(record),
                                 GroupedCentsText(PaidCents(record))};
    // The old row count is the index of the new row: with only the header present it is 1, so the
    // first record lands in row 1.
    const int row = grid_->RowCount();
    grid_->SetRowCount(row + 1);
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->AddCheckBox(kEmployeeRecordsCheckColumn, row, false);
    for (int col = 1; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
    shown_.push_back(record);
  }
  // The header is fixed only when a record stands below it; an empty grid keeps the zero fixed
  // rows set by ClearResult.
  if (grid_->RowCount() > 1) grid_->SetFixedRows(1);
}

// Returns copies in grid order, or an empty array when nothing is ticked. The header box in row 0
// is not counted, and a row without a matching entry in shown_ is passed over.
nlohmann::json TFrmZgjfzm::TickedRecords() const {
  nlohmann::json ticked = nlohmann::json::array();
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool state = false;
    if (grid_->GetCheckBoxState(kEmployeeRecordsCheckColumn, row, state) && state &&
        static_cast<size_t>(row - 1) < shown_.size()) {
      ticked.push_back(shown_[static_cast<size_t>(row - 1)]);
    }
  }
  return ticked;
}

// Both export buttons are kept in step although the history switch shows only one of them.
void TFrmZgjfzm::UpdateOutputButtons() {
  const bool any = !TickedRecords().empty();
  btnPrint->SetEnabled(any);
  btnExport->SetEnabled(any);
  btn_export->SetEnabled(any);
}

}  // namespace velquor
