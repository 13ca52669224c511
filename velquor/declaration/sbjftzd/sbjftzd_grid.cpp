// The payment-notice grid: 26 columns of a declared line, the check boxes of neighbouring lines with the
// same voucher number merged into one, the selection that enables export and printing, and the export
// of the ticked lines.

#include <array>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/checked_rows_export.h"
#include "velquor/core/export_target.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/sbjftzd/sbjftzd_notice.h"
#include "velquor/declaration/sbjftzd/sbjftzd_view.h"
#include "velquor/core/view_look.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kSbjftzdLayoutName[] = "TFrmSbjftzddy_179";
constexpr int kNoticeColumnCount = 26;

// The order is a contract: NoticeRowTexts returns its texts in the same order, and other code here
// uses fixed positions, namely 0 for the check box, 2 for the voucher number and 10 to 18 for the
// right-aligned figures. Inserting a column means adjusting all of these.
const std::array<common::TGridTitle, kNoticeColumnCount> kPaymentNoticeTitles = {{{50, ""},
                                                                                  {50, "序号"},
                                                                                  {180, "应征凭证序号"},
                                                                                  {180, "社保经办机构"},
                                                                                  {160, "单位编号"},
                                                                                  {150, "征收项目"},
                                                                                  {150, "征收品目"},
                                                                                  {150, "征收子目"},
                                                                                  {100, "费款所属期起"},
                                                                                  {100, "费款所属期止"},
                                                                                  {80, "缴费人数"},
                                                                                  {140, "缴费工资合计（元）"},
                                                                                  {140, "缴费基数（元）"},
                                                                                  {60, "费率"},
                                                                                  {140, "应缴费额（元）"},
                                                                                  {140, "减免金额（元）"},
                                                                                  {140, "应补（退）费额（元）"},
                                                                                  {140, "抵缴费额（元）"},
                                                                                  {140, "实际缴纳费额（元）"},
                                                                                  {100, "数据来源"},
                                                                                  {100, "缴费类型"},
                                                                                  {60, "应征凭证明细序号"},
                                                                                  {100, "申报日期"},
                                                                                  {180, "主管税务机关"},
                                                                                  {180, "征集通知流水号"},
                                                                                  {180, "社保流水号"}}};

// A missing or unreadable amount is formatted as 0, not left blank.
std::string NoticeLineAmount(const nlohmann::json& record, const char* key) {
  return common::GroupedAmountText(SbjftzdNumber(record, key));
}

// The texts of one line in title order; the first is empty because that column holds the check
// box. The caller passes the same names object for all lines of a fill. A title without a matching
// text here would still compile, as the array pads its end with empty strings.
std::array<std::string, kNoticeColumnCount> NoticeRowTexts(const nlohmann::json& record, int position,
                                                           HdsbRowNames& names) {
  const auto& levy =
      names.LevyNames(SbjftzdText(record, "zsxmDm"), SbjftzdText(record, "zspmDm"), SbjftzdText(record, "zszmDm"));
  // Offset and actual payment are shown only for data source "01"; other lines leave both cells
  // blank, where the printed notice has "——".
  const bool ours = SbjftzdText(record, "sjly") == "01";
  return {"",
          std::to_string(position),
          SbjftzdText(record, "yzpzxh"),
          names.AgencyName(SbjftzdText(record, "sbjbjgDm")),
          SbjftzdText(record, "dwbh"),
          levy[0],
          levy[1],
          levy[2],
          SbjftzdText(record, "fkssqq"),
          SbjftzdText(record, "fkssqz"),
          SbjftzdText(record, "jfrs"),
          NoticeLineAmount(record, "zggzze"),
          NoticeLineAmount(record, "jfjs"),
          RateText(SbjftzdNumber(record, "fl")),
          NoticeLineAmount(record, "yjfe"),
          NoticeLineAmount(record, "jmfe"),
          NoticeLineAmount(record, "ybtfe"),
          ours ? NoticeLineAmount(record, "djfe") : "",
          ours ? NoticeLineAmount(record, "sjfe") : "",
          DataSourceName(SbjftzdText(record, "sjly")),
          names.PaymentTypeName(SbjftzdText(record, "jhsx")),
          SbjftzdText(record, "hzmxxh"),
          SbjftzdText(record, "sbrq"),
          names.TaxOfficeName(SbjftzdText(record, "zgswjgDm")),
          SbjftzdText(record, "zjtzlsh"),
          SbjftzdText(record, "sblsh")};
}

}  // namespace

// The order matters: the columns must exist before their titles are applied, and the header's
// check box before ClearGrid resets its state. The form owns the grid.
void TFrmSbjftzddy::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdTzd");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid::TGridOptions options = grid_->Options();
  // A VCL grid opens no cell for editing while whole rows are selected, so row selection is
  // switched off as editing is switched on for the check boxes.
  options.Exclude(grid::goRowSelect);
  options.Include(grid::goEditing);
  grid_->SetOptions(options);
  grid_->SetColCount(kNoticeColumnCount);
  common::ApplyGridTitles(*grid_, kSbjftzdLayoutName, kPaymentNoticeTitles);
  grid_->AddCheckBox(0, 0, false);
  ClearGrid();
  SetUpCellLook();
}

void TFrmSbjftzddy::FormDestroy(vcl::TObject*) {
  // A failure to save the widths is only logged, so it cannot stop the form from closing.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kSbjftzdLayoutName, kPaymentNoticeTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbjftzddy.FormDestroy]") + e.what());
  }
}

// Empties the records together with the rows, since a grid row is used as an index into records_.
// The grid keeps one row below the fixed header; its height of 0 hides it until FillGrid gives it
// back.
void TFrmSbjftzddy::ClearGrid() {
  records_ = nlohmann::json::array();
  if (grid_->RowCount() > 1) grid_->ClearRows(1, grid_->RowCount() - 1);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->SetRowHeights(1, 0);
  grid_->SetCheckBoxState(0, 0, false);
}

// Writes record i to row i + 1, the relation TickedRecords relies on, and merges the check box
// cells of each run of equal voucher numbers. For vouchers A, A, B the change is seen at row 3,
// rows 1 and 2 are merged, and B stays a single cell.
void TFrmSbjftzddy::FillGrid() {
  HdsbRowNames names;
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(records_.size()) + 1);
  // Undoes the height of 0 that ClearGrid gave this row.
  grid_->SetRowHeights(1, kHouseGridRowHeight);
  int runStart = 1;
  for (size_t index = 0; index < records_.size(); ++index) {
    const int row = static_cast<int>(index) + 1;
    const auto texts = NoticeRowTexts(records_[index], row, names);
    for (int col = 0; col < kNoticeColumnCount; ++col) grid_->SetCells(col, row, texts[static_cast<size_t>(col)]);
    // Compares with the first row of the open run, so only neighbours are merged; the same number
    // further down starts a run of its own.
    if (row > 1 && !rtl::SameText(grid_->Cells(2, row), grid_->Cells(2, runStart))) {
      if (row - runStart > 1) grid_->MergeCells(0, runStart, 1, row - runStart);
      runStart = row;
    }
  }
  const int last = static_cast<int>(records_.size());
  // The final run meets no different line to close it, so it is merged after the loop. A run of
  // one needs no merging.
  if (last - runStart + 1 > 1) grid_->MergeCells(0, runStart, 1, last - runStart + 1);
  // Every line keeps a box; a merged one shows its first and ticks them all.
  for (int row = 1; row <= last; ++row) grid_->AddCheckBox(0, row, false);
  // The new lines all start unticked, so the header's box must not keep a tick from an earlier
  // list.
  grid_->SetCheckBoxState(0, 0, false);
}

void TFrmSbjftzddy::SetUpCellLook() {
  // Columns 10 to 18 run from the number of payers to the amount actually paid and line up on the
  // right, the rate among them; the header row and the check box column are centred.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else if (col >= 10 && col <= 18) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  // Only the check box column may be edited, and with no records not even that, since the row
  // below the header is then just a placeholder.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && !records_.empty();
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
}

// The boxes are synchronised first because TickedRecords reads their states afterwards. Ticking a
// line settles the answer without a scan. Unticking one may leave others ticked, and a click on
// the header in row 0 says nothing about whether lines exist, so both cases look through the rows;
// a ticked header over an empty list leaves the buttons disabled.
void TFrmSbjftzddy::CheckBoxChanged(int row, bool checked) {
  common::SyncGridCheckBoxes(*grid_, 0, row, checked);
  const bool any = (row > 0 && checked) || !TickedRecords().empty();
  btnExport->SetEnabled(any);
  btnPrint->SetEnabled(any);
}

bool TFrmSbjftzddy::Ticked(int row) const {
  bool state = false;
  // Both the call's result and the state it reports must be true, so a cell for which the call
  // returns false counts as unticked.
  return grid_->GetCheckBoxState(0, row, state) && state;
}

// The ticked lines in grid order.
std::vector<nlohmann::json> TFrmSbjftzddy::TickedRecords() const {
  std::vector<nlohmann::json> ticked;
  for (int row = 1; row <= static_cast<int>(records_.size()); ++row) {
    // Row 1 belongs to record 0. The records are copied, so the result does not depend on later
    // changes to records_.
    if (Ticked(row)) ticked.push_back(records_[static_cast<size_t>(row) - 1]);
  }
  return ticked;
}

// Copies the template to a new file and then writes the ticked lines into that copy, so the
// template itself is never written to. The template is checked before the user is asked for a
// name, and an empty name means the user chose none and ends the export without a message.
void TFrmSbjftzddy::btnExportClick(vcl::TObject*) {
  RunGuarded("TFrmSbjftzddy.btnExportClick", [this] {
    auto ui = common::GetIUIService();
    const std::string source = GenericExportTemplate();
    if (!win::FileExists(source)) return ui->ShowWarning("导出失败：模板文件不存在。", 0);
    const std::string chosen = ChooseExportTarget("社保缴费通知单.xlsx", ".xlsx");
    if (chosen.empty()) return;
    // The chosen name may already be taken, so another is derived from it; the success message
    // therefore shows the target, not the name chosen.
    const std::string target = common::TCommonUtils::UniqueFileName(chosen);
    try {
      if (!common::CopyToNewFile(source, target)) return ui->ShowWarning("导出失败。", 0);
    } catch (const std::exception&) {
      return ui->ShowWarning("导出失败。", 0);
    }
    // A copy of the titles that takes the widths now on screen, so columns the user has resized
    // are exported at that size.
    std::array<common::TGridTitle, kNoticeColumnCount> shown = kPaymentNoticeTitles;
    for (int col = 0; col < kNoticeColumnCount; ++col) shown[static_cast<size_t>(col)].width = grid_->ColWidths(col);
    try {
      // Called back with a grid row, so the export follows the same ticks as TickedRecords.
      WriteTickedRows(target, *grid_, shown, [this](int row) { return Ticked(row); });
      ui->ShowInfo("导出成功：" + target, 0);
    } catch (const std::exception& e) {
      ui->ShowWarning(std::string("导出失败：") + e.what(), 0);
    }
  });
}

}  // namespace velquor
