// The records grid of TFrmZyshxSbJl: ten columns, the operation words of a row joined in its last column
// and the status cell of a failed declaration drawn as links; clicks on them; voiding a record.

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "velquor/core/page_record_rows.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/occupational_injury/zyshx_sb_jl_view.h"
#include "velquor/occupational_injury/ptqy_declarations_accessor.h"
#include "velquor/occupational_injury/zyshx_record_texts.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

namespace {

// CreateGrid applies the widths kept under this section and SaveGridWidths stores them there, so
// both must go on using the same name.
constexpr char kInjuryRecordWidthsSection[] = "FrmZyshxSbJl_122";
// These positions must agree with the order of kInjuryRecordTitles and of the cells in WriteRow;
// moving a column means changing all three.
enum : int { kInjuryColStatus = 2, kInjuryColAmount = 4, kInjuryColLinks = 9 };

const std::array<common::TGridTitle, 10> kInjuryRecordTitles{{{40, "序号"},
                                                              {120, "申报日期"},
                                                              {120, "申报状态"},
                                                              {120, "缴费状态"},
                                                              {180, "应缴费额合计（元）"},
                                                              {180, "主管税务机关"},
                                                              {180, "应征凭证序号"},
                                                              {120, "单位编号"},
                                                              {180, "社保经办机构"},
                                                              {150, "操作"}}};

}  // namespace

// Builds the grid and its handlers. The handlers look the record up by row at the time of the
// event, so they follow records_ from page to page without being set again.
void TFrmZyshxSbJl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSbjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(kInjuryRecordTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(1);
  common::ApplyGridTitles(*grid_, kInjuryRecordWidthsSection, kInjuryRecordTitles);
  ClearGrid();
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The links are measured from the cell's left edge.
    h = row == 0 || col == 0 ? vcl::taCenter : col == kInjuryColAmount ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kInjuryColLinks; });
  // Keeps the handler that ApplyLinkColumnsLook left in place, because the next assignment
  // replaces it. It is called first, so the operation column keeps its look and the failed status
  // cell is drawn on top of that.
  const auto linkLook = grid_->OnGetCellColor;
  grid_->OnGetCellColor = [this, linkLook](vcl::TObject* sender, int row, int col, grid::TGridDrawState state,
                                           vcl::TBrush& brush, vcl::TFont& font) {
    linkLook(sender, row, col, state, brush, font);
    const nlohmann::json* record = RecordOfRow(row);
    if (row == 0 || col != kInjuryColStatus || record == nullptr || !ZyshxFailed(*record)) return;
    font.SetColor(common::kGridLinkColor);
    vcl::TFontStyles style = font.Style();
    style.Include(vcl::TFontStyle::fsUnderline);
    font.SetStyle(style);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    const nlohmann::json* record = RecordOfRow(row);
    // The event gives a cell but no point, so the last pointer position tells whether a word or
    // the blank beside it is under the pointer.
    const bool word = col == kInjuryColLinks && !common::HitCellLink(*grid_, col, row, mouse_.X, mouse_.Y).empty();
    // The null test comes first, because ZyshxFailed needs a record; the heading and the hidden
    // empty row get the default cursor.
    cursor = record != nullptr && (word || (col == kInjuryColStatus && ZyshxFailed(*record))) ? vcl::crHandPoint
                                                                                         : vcl::crDefault;
  };
  grid_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) { mouse_ = {x, y}; };
  // The press stores the point as well, so that OnClickCell, which receives none, has the right
  // one even if no move came before it.
  grid_->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) { mouse_ = {x, y}; };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    // Outside the operation column the word is empty, and GridClickCell then reacts to a failed
    // status cell alone.
    const std::string link = col == kInjuryColLinks ? common::HitCellLink(*grid_, col, row, mouse_.X, mouse_.Y) : "";
    GridClickCell(row, col, link);
  };
}

// Leaves the heading and one blank data row at height 0, so that an empty list shows nothing below
// its titles.
void TFrmZyshxSbJl::ClearGrid() {
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

void TFrmZyshxSbJl::SaveGridWidths() {
  RunLogged("[TFrmZyshxSbJl.FormDestroy]", [this] {
    // grid_ is still null if the view is destroyed before CreateGrid has run.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kInjuryRecordWidthsSection, kInjuryRecordTitles);
  });
}

bool TFrmZyshxSbJl::GotoPage(int32_t page) {
  // Comes first because the query below reads FCurPage, not the page argument.
  Tfrm_PageViewBase::GotoPage(page);
  ClearGrid();
  nlohmann::json records;
  // Uses the condition kept by the last Query, so changes made in the filter boxes since then do
  // not affect paging.
  const bool answered = GetPtqyDeclarations()->QueryRecords(condition_, FCurPage, FPageSize, records);
  records_ = PageRecordsOrEmpty(answered, std::move(records));
  FillRecordRows(*grid_, records_, kHouseGridRowHeight,
                 [this](int row, const nlohmann::json& record) { WriteRow(row, record); });
  return true;
}

void TFrmZyshxSbJl::WriteRow(int row, const nlohmann::json& record) {
  HdsbRowNames names;
  // The serial number adds the page's first index to the grid row: if FirstRowIndex gives 20, row
  // 3 is numbered 23.
  const std::array<std::string, 10> cells{std::to_string(FirstRowIndex(FCurPage) + row),
                                          rtl::JsonMemberText(record, "sbrq"),
                                          ZyshxDeclStatus(record),
                                          ZyshxPayStatus(record),
                                          ZyshxTotal(record),
                                          names.TaxOfficeName(rtl::JsonMemberText(record, "zgswjgDm")),
                                          rtl::JsonMemberText(record, "yzpzxh"),
                                          rtl::JsonMemberText(record, "dwbh"),
                                          names.AgencyName(rtl::JsonMemberText(record, "sbjbjgDm")),
                                          common::JoinCellLinks(ZyshxRecordLinks(record))};
  for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col), row, cells[col]);
}

// Row 1 is records_[0]. The heading, and the hidden row of an empty list, give null. The pointer
// leads into records_, so it must not be kept beyond a Query or GotoPage, which replace that
// array.
nlohmann::json* TFrmZyshxSbJl::RecordOfRow(int row) {
  if (row < 1 || row > static_cast<int>(records_.size())) return nullptr;
  return &records_[static_cast<size_t>(row - 1)];
}

void TFrmZyshxSbJl::GridClickCell(int row, int col, const std::string& link) {
  nlohmann::json* record = RecordOfRow(row);
  if (record == nullptr) return;
  // The failure reason is shown straight from the record, without a service call, and the click
  // ends there.
  if (col == kInjuryColStatus && ZyshxFailed(*record)) {
    return common::GetIUIService()->ShowWarning(rtl::JsonMemberText(*record, "sbmessage"), 0);
  }
  if (link.empty()) return;
  // Keeps further clicks off the grid while a dialog or service call is running. The local
  // object's destructor enables it again, also when an exception leaves this method.
  grid_->SetEnabled(false);
  struct EnableAgain {
    grid::TAdvStringGrid& grid;
    ~EnableAgain() { grid.SetEnabled(true); }
  } enableAgain{*grid_};
  RunGuarded("TFrmZyshxSbJl.GridClickCell", [&] {
    if (link == "查看") {
      nlohmann::json detail;
      GetPtqyDeclarations()->QueryRecordDetail(rtl::JsonMemberText(*record, "yblsh"), detail);
      Dialogs().injuryRecordDetails(*record, detail);
    } else if (link == "缴费") {
      common::GetIPlatformManager()->OpenFunction(nullptr, "M7300-01-05-01-00", "");
    } else if (link == "作废") {
      VoidRecord(row);
    }
  });
}

void TFrmZyshxSbJl::VoidRecord(int row) {
  nlohmann::json* record = RecordOfRow(row);
  // Asks before anything is sent; a refusal leaves the record and its row as they were.
  if (record == nullptr || !common::GetIUIService()->AskYesNo("是否作废本条记录？", 0)) return;
  bool voided = false;
  // The progress display is gone and the view enabled again before either message below appears.
  WhileDisabled([&] {
    ProgressDisplay progress("正在作废", 100);
    voided = GetPtqyDeclarations()->VoidRecord(*record, progress.View(), 100);
  });
  if (!voided) return common::GetIUIService()->ShowWarning("作废失败：" + PtqyLastError(), 0);
  // Writes the row again from the same record without a new query, so its status cells and
  // operation words follow whatever state the record now holds.
  WriteRow(row, *record);
  common::GetIUIService()->ShowInfo("作废成功", 0);
}

}  // namespace velquor
