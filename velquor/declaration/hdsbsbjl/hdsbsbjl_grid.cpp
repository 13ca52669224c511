// The records grid: its columns and their widths, filling a page, how the cells look (the merged 操作
// header with lines drawn by the view, so the action words read as one cell) and what a click does.

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/code_table_name.h"
#include "velquor/declaration/bz_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/hdsbsbjl/hdsbsbjl_view.h"
#include "velquor/declaration/hdsbsbjl/sbjl_void.h"
#include "velquor/declaration/underlined_font.h"
#include "velquor/core/view_look.h"
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_dialog.h"

namespace velquor {

namespace {

// Lays out the records grid, writes a page of records into it and turns clicks on its cells into
// dialogs. Grid row n shows rows_[n - 1], whose fields serve the texts and looks, and whose
// answerIndex leads to the full JSON record in answer_. The cell handlers are set once on creation
// and read the fields, the switches and the column widths each time they are called, so new data
// needs no new handlers. A void comes back through WriteRow, which refreshes the one row without
// loading the page again.
constexpr char kPaymentFunction[] = "M7300-01-05-01-00";
constexpr char kPaymentParams[] =
    "AppCode=M7;lookForPath=1;menuPath=CHANL-MIREX|NONFUNCTION003|M7300-01-05-01-00;MenuSelect=1;"
    "FunCode=M7300-01-05-01-00";

// Link, look, hint and click all ask this, so the state cell reacts to the mouse exactly when it
// looks like a link.
bool FailedState(const SbjlRecordFields& record) { return record.sbzt == 2 || record.sbzt == 5; }

bool ArrivalMissing(const SbjlRecordFields& record) { return record.dzzt == 0 || record.dzzt == 2; }

}  // namespace

// The grid's own lines are switched off because the OnDrawCell handler draws the cell edges.
// Creating it with this form as owner leaves its release to the form.
void TFrmHdsbsbjl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSbjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  common::SwitchOffGridLines(*grid_);
  grid_->SetColCount(kSbjlColumnCount);
  grid_->SetShowHint(true);
  ClearGrid();
  SetUpCellLook();
}

void TFrmHdsbsbjl::SetUpColumns() {
  common::ApplyGridTitles(*grid_, kSbjlWidthSection, SbjlColumnTitles());
  std::array<int, kSbjlColumnCount> widths{};
  // The widths are read only after the titles are applied with their width section; the rules then
  // adjust a copy, which is written back.
  for (int col = 0; col < kSbjlColumnCount; ++col) widths[col] = grid_->ColWidths(col);
  ApplySbjlWidthRules(widths, switches_);
  for (int col = 0; col < kSbjlColumnCount; ++col) grid_->SetColWidths(col, widths[col]);
  // The header of 查看 spans three columns when voiding is on, and two when payment alone is.
  if (switches_.voiding) grid_->MergeCells(kSbjlColView, 0, 3, 1);
  else if (switches_.payment) grid_->MergeCells(kSbjlColView, 0, 2, 1);
}

// The header row and one empty row of no height, as a grid keeps a row under its fixed one.
void TFrmHdsbsbjl::ClearGrid() {
  // Set before the fixed row, since a grid needs at least one row beyond its fixed ones.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

void TFrmHdsbsbjl::FillRows() {
  common::DictTable offices;
  common::GetDictSwjg(offices);
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(rows_.size()) + 1);
  grid_->SetFixedRows(1);
  // ClearGrid leaves row 1 with no height, so the first record would stay invisible without this.
  grid_->SetRowHeights(1, kHouseGridRowHeight);
  // Numbers run on across pages: if the page starts at index 50, its first row is number 51.
  const int64_t first = FirstRowIndex(FCurPage);
  CodeNameCache names;
  for (size_t index = 0; index < rows_.size(); ++index) {
    const SbjlRecordFields& fields = rows_[index].fields;
    const std::string& office = names.Of('s', fields.swjgdm, [&] { return CodeTableName(offices, fields.swjgdm); });
    const auto texts = SbjlRowTexts(fields, first + static_cast<int64_t>(index) + 1, office);
    for (int col = 0; col < kSbjlColumnCount; ++col) grid_->SetCells(col, static_cast<int>(index) + 1, texts[col]);
  }
}

// After a void: the row reads its record again; the state, and the pay and void words offered again or
// emptied.
void TFrmHdsbsbjl::WriteRow(int row, const nlohmann::json& record, bool actions) {
  // Row 0 is the header, and a row past the current page has no record to refresh.
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return;
  SbjlRecordFields& fields = rows_[static_cast<size_t>(row) - 1].fields;
  // Replaced before the cells are written, so that the handlers judge links and colours by the new
  // state.
  fields = ReadSbjlRecordFields(record);
  // The running number and the office are not rewritten here, so 0 and an empty name will do.
  const auto texts = SbjlRowTexts(fields, 0, "");
  grid_->SetCells(kSbjlColSbzt, row, texts[kSbjlColSbzt]);
  // An empty action cell is no longer a link and takes no click, so emptying the word also
  // withdraws the action.
  grid_->SetCells(kSbjlColPay, row, actions ? texts[kSbjlColPay] : "");
  grid_->SetCells(kSbjlColVoid, row, actions ? texts[kSbjlColVoid] : "");
}

// Null for the header and for rows without a record; the handlers use this to tell data rows
// apart. The pointer holds only as long as rows_ is unchanged.
const SbjlRecordFields* TFrmHdsbsbjl::FieldsOfRow(int row) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return nullptr;
  return &rows_[static_cast<size_t>(row) - 1].fields;
}

nlohmann::json* TFrmHdsbsbjl::RecordOfRow(int row) {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return nullptr;
  // Goes through answerIndex because a row's place in the list need not be its place in the
  // answer.
  return &answer_[rows_[static_cast<size_t>(row) - 1].answerIndex];
}

bool TFrmHdsbsbjl::IsLink(int row, int col) const {
  const SbjlRecordFields* record = FieldsOfRow(row);
  if (record == nullptr) return false;
  if (col == kSbjlColSbzt) return FailedState(*record);
  if (col == kSbjlColDzzt) return ArrivalMissing(*record) && !grid_->Cells(col, row).empty();
  // From the 备注 column on, a cell with text counts as a link, whatever the record's state.
  return col >= kSbjlColBz && !grid_->Cells(col, row).empty();
}

void TFrmHdsbsbjl::SetUpCellLook() {
  // The action words read as one cell: 查看 to the right, 缴费 in the middle or to the left when last, 作废
  // to the left.
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    const bool payShown = grid_->ColWidths(kSbjlColPay) > 0;
    const bool voidShown = grid_->ColWidths(kSbjlColVoid) > 0;
    h = vcl::taLeftJustify;
    if (row == 0 || col == kSbjlColXh) h = vcl::taCenter;
    else if (col >= kSbjlColYjfe && col <= kSbjlColSjfe) h = vcl::taRightJustify;
    else if (col == kSbjlColView) h = payShown || voidShown ? vcl::taRightJustify : vcl::taCenter;
    else if (col == kSbjlColPay) h = switches_.payment && !switches_.voiding ? vcl::taLeftJustify : vcl::taCenter;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    const SbjlRecordFields* record = FieldsOfRow(row);
    // The header has no record and keeps its plain font.
    if (record == nullptr) return;
    const bool failed = col == kSbjlColSbzt && FailedState(*record);
    if (col >= kSbjlColView || failed || col == kSbjlColBz || (col == kSbjlColDzzt && ArrivalMissing(*record))) {
      font.SetColor(common::kGridLinkColor);
    }
    if (failed || col == kSbjlColBz) UnderlineFont(font);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int, const vcl::TRect& rect, grid::TGridDrawState) {
    // A cell that runs into the next action is drawn without the line between them: 查看 when either
    // action follows, 缴费 only when 作废 does.
    const bool viewJoinsPay = col == kSbjlColView && (switches_.voiding || switches_.payment);
    const bool payJoinsVoid = col == kSbjlColPay && switches_.voiding;
    common::DrawCellEdgeLines(*grid_, rect, !viewJoinsPay && !payJoinsVoid);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (IsLink(row, col)) cursor = vcl::crHandPoint;
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) {
    const SbjlRecordFields* fields = FieldsOfRow(row);
    if (fields != nullptr && col == kSbjlColSbzt && FailedState(*fields)) {
      // The text is taken from the full record; RecordOfRow has the same range check as
      // FieldsOfRow, so it cannot be null here.
      hint = rtl::JsonMemberText(*RecordOfRow(row), "sbjgxxxx");
    }
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

// One click at a time: a click arriving while a dialog of another is open is ignored.
void TFrmHdsbsbjl::GridClickCell(int row, int col) {
  const SbjlRecordFields* shown = FieldsOfRow(row);
  // Empty cells take no click, which covers the actions a record does not offer.
  if (inClick_ || shown == nullptr || col < 0 || col >= kSbjlColumnCount || grid_->Cells(col, row).empty()) return;
  inClick_ = true;
  // Resets the flag on every way out, exceptions included; otherwise one failed click would block
  // all later ones.
  struct ClickEnd {
    bool& flag;
    ~ClickEnd() { flag = false; }
  } end{inClick_};
  nlohmann::json& record = *RecordOfRow(row);
  // The state and arrival cells react only under their conditions; a click on them in an ordinary
  // record matches no branch and does nothing.
  if (col == kSbjlColSbzt && FailedState(*shown)) {
    common::GetIUIService()->ShowMessageWithButton(rtl::JsonMemberText(record, "sbjgxxxx"), "确定", "详细信息");
  } else if (col == kSbjlColDzzt && ArrivalMissing(*shown)) {
    common::GetIUIService()->ShowInfo("详情参照单位社保费到账状态查询模块。", 0);
  } else if (col == kSbjlColBz) {
    ShowBz(rtl::JsonMemberText(record, "bz"));
  } else if (col == kSbjlColView) {
    OpenDetail(record);
  } else if (col == kSbjlColPay) {
    OpenPayment();
  } else if (col == kSbjlColVoid) {
    // The callback keeps the row number, which WriteRow checks again when the void reports its
    // result.
    VoidSbjlRecord(record, [this, row](const nlohmann::json& changed, bool actions) { WriteRow(row, changed, actions); });
  }
}

void TFrmHdsbsbjl::OpenDetail(const nlohmann::json& record) {
  const int sbms = SbjlNumber(record, "sbms");
  // A batched declaration has a dialog of its own, which needs just the id and the state; the
  // other modes also pass the mode and the voucher number.
  if (sbms == kBatchedDeclarationMode) return ShowZgfpsbjlMx(SbjlNumber(record, "ID"), SbjlNumber(record, "sbzt"));
  ShowHdsbMx(SbjlNumber(record, "ID"), sbms, SbjlNumber(record, "sbzt"), rtl::JsonMemberText(record, "yzpzxh"));
}

// Opens the payment function with fixed parameters; nothing of the clicked record is handed over.
void TFrmHdsbsbjl::OpenPayment() {
  common::GetIPlatformManager()->OpenFunction(nullptr, kPaymentFunction, kPaymentParams);
}

}  // namespace velquor
