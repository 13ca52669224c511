// The settlement records grid: ticks (the header's ticks all), the record's texts, the failure text of a
// failed record as a link, and the operation words that open the record in the settlement form.

#include <array>

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/jssb/jssb_amounts.h"
#include "velquor/declaration/jssb/jssb_bbtx_view.h"
#include "velquor/declaration/jssb/jssb_record.h"
#include "velquor/declaration/jssb/jssb_sbjl_view.h"
#include "velquor/declaration/underlined_font.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

constexpr char kSbjlSection[] = "jssbsbjl";
// The order is that of kSbjlTitles and of the texts array in FillRows. The two operation columns
// must stay last, because the look handlers address them together as col >= kJsEdit.
enum JssbSbjlColumn : int {
  kJsCheck = 0,
  kJsSbdh,
  kJsSwjg,
  kJsJsnf,
  kJsYbjfehj,
  kJsSbzt,
  kJsJkzt,
  kJsSbsj,
  kJsEdit,
  kJsVoid,
  kJsColumns,
};

// The last title is empty because CreateGrid merges its header cell with the one before it.
const std::array<common::TGridTitle, kJsColumns> kSbjlTitles = {{{40, ""},
                                                                 {100, "申报单号"},
                                                                 {200, "主管税务机关"},
                                                                 {90, "结算年份"},
                                                                 {140, "应补缴费额合计"},
                                                                 {120, "申报状态"},
                                                                 {120, "缴费状态"},
                                                                 {130, "申报时间"},
                                                                 {60, "操作"},
                                                                 {60, ""}}};

// Must agree with the states for which OpenSaved sets editable_; otherwise the word in the grid
// would promise a different form from the one that opens.
bool Editable(const nlohmann::json& record) {
  const int sbzt = JssbState(record);
  return sbzt == -1 || sbzt == 2;
}

// State 2 is editable as well, while state 5 shows its failure but opens for viewing.
bool FailureShown(const nlohmann::json& record) {
  const int sbzt = JssbState(record);
  return sbzt == 2 || sbzt == 5;
}

}  // namespace

void TFrmJssbSbjl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdJssbSbjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  common::SwitchOffGridLines(*grid_);
  grid::TGridOptions options = grid_->Options();
  // Editing is switched on for the tick column; OnCanEditCell refuses the others.
  options.Include(grid::goEditing);
  grid_->SetOptions(options);
  grid_->SetColCount(kJsColumns);
  // Needed for the failure text that OnGetCellHint supplies.
  grid_->SetShowHint(true);
  common::ApplyGridTitles(*grid_, kSbjlSection, kSbjlTitles);
  // Joins two columns of the header row, so one caption stands over both operation words.
  grid_->MergeCells(kJsEdit, 0, 2, 1);
  // Brings the new grid to the same empty state that later clearing gives, with a single row that
  // is not fixed.
  ClearGrid();
  SetUpCellLook();
}

void TFrmJssbSbjl::FormDestroy(vcl::TObject*) {
  // An error while storing the widths is logged and goes no further, so the destruction continues.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kSbjlSection, kSbjlTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmJssbSbjl.FormDestroy]") + e.what());
  }
}

// The header row alone, not fixed.
void TFrmJssbSbjl::ClearGrid() {
  // The rows are emptied before the count shrinks, so their texts do not return when the grid
  // grows again.
  if (grid_->RowCount() > 1) grid_->ClearRows(1, grid_->RowCount() - 1);
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  // An empty list has nothing to tick, so the header loses its box; FillRows adds it again when
  // there are records.
  if (grid_->HasCheckBox(kJsCheck, 0)) grid_->RemoveCheckBox(kJsCheck, 0);
}

void TFrmJssbSbjl::FillRows() {
  common::DictTable offices;
  common::GetDictSwjg(offices);
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(records_.size()) + 1);
  // The header can be fixed only when a record row follows it.
  grid_->SetFixedRows(records_.empty() ? 0 : 1);
  for (size_t index = 0; index < records_.size(); ++index) {
    const nlohmann::json& record = records_[index];
    const int row = static_cast<int>(index) + 1;
    std::string office;
    // Without the dictionary the office cell stays empty and the row is still shown.
    if (offices != nullptr) offices->GetName(rtl::JsonMemberText(record, "swjgdm"), office);
    const int sbzt = JssbState(record);
    // State 2 gives the edit word and no void word, states 1 and 5 give the view word and the void
    // word, and an unreadable state (-99) gives the view word alone.
    const std::array<std::string, kJsColumns> texts = {"",
                                                       rtl::JsonMemberText(record, "sbdh"),
                                                       office,
                                                       rtl::JsonMemberText(record, "jsnf"),
                                                       common::PlainAmountText(JssbNumber(record, "ybjfehj")),
                                                       DeclStatusName(sbzt),
                                                       PayStatusName(JssbPayState(record)),
                                                       rtl::JsonMemberText(record, "sbsj"),
                                                       Editable(record) ? "修改" : "查看",
                                                       sbzt == 1 || sbzt == 5 ? "作废" : ""};
    for (int col = 0; col < kJsColumns; ++col) grid_->SetCells(col, row, texts[static_cast<size_t>(col)]);
    // Every filled row starts unticked, whatever was ticked before.
    grid_->AddCheckBox(kJsCheck, row, false);
  }
  if (!records_.empty()) grid_->AddCheckBox(kJsCheck, 0, false);
}

const nlohmann::json* TFrmJssbSbjl::RecordOfRow(int row) const {
  // Row 0 is the header and gives null, as do rows past the end; testing for row < 1 first keeps a
  // negative row from becoming a huge unsigned number. The pointer refers into records_ and must
  // not be kept once that list changes.
  if (row < 1 || static_cast<size_t>(row) > records_.size()) return nullptr;
  return &records_[static_cast<size_t>(row) - 1];
}

bool TFrmJssbSbjl::Ticked(int row) const {
  bool state = false;
  // A row without a check box counts as not ticked.
  return grid_->GetCheckBoxState(kJsCheck, row, state) && state;
}

bool TFrmJssbSbjl::AnyTicked() const {
  // Starts below the header, whose own tick stands for no record.
  for (int row = 1; row <= static_cast<int>(records_.size()); ++row) {
    if (Ticked(row)) return true;
  }
  return false;
}

void TFrmJssbSbjl::SetUpCellLook() {
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kJsCheck || col == kJsJsnf || col >= kJsEdit) h = vcl::taCenter;
    else if (col == kJsYbjfehj) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    // The background is set before the record test, since the header has no record but needs its
    // colour.
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    const nlohmann::json* record = RecordOfRow(row);
    if (record == nullptr) return;
    if (col >= kJsEdit) font.SetColor(common::kGridLinkColor);
    // The underline sets the clickable failure state apart from other states; the operation words
    // get the link colour alone.
    if (col == kJsSbzt && FailureShown(*record)) {
      font.SetColor(common::kGridLinkColor);
      UnderlineFont(font);
    }
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int, const vcl::TRect& rect, grid::TGridDrawState) {
    common::DrawCellEdgeLines(*grid_, rect, col != kJsEdit);
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    // The row is not tested, so the header's box can be ticked too, as long as there are records.
    canEdit = col == kJsCheck && !records_.empty();
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    const nlohmann::json* record = RecordOfRow(row);
    if (record == nullptr) return;
    if ((col == kJsSbzt && FailureShown(*record)) || col == kJsEdit || (col == kJsVoid && JssbState(*record) == 1)) {
      cursor = vcl::crHandPoint;
    }
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) {
    const nlohmann::json* record = RecordOfRow(row);
    // The same text that a click on the cell shows; other cells keep the hint they came with.
    if (record != nullptr && col == kJsSbzt && FailureShown(*record)) hint = rtl::JsonMemberText(*record, "sbjgxxxx");
  };
  // This event passes the column before the row, while OnClickCell passes the row first.
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    RunGuarded("TFrmJssbSbjl.GridClickCell", [&] { GridClickCell(row, col); });
  };
}

void TFrmJssbSbjl::CheckBoxChanged(int row, bool checked) {
  // The boxes are brought into line before they are counted: a tick in the header reaches the rows
  // first, so AnyTicked then finds them and both buttons are enabled. Clearing the last tick
  // disables them.
  common::SyncGridCheckBoxes(*grid_, kJsCheck, row, checked);
  const bool any = AnyTicked();
  btnTjsb->SetEnabled(any);
  btnDel->SetEnabled(any);
}

void TFrmJssbSbjl::GridClickCell(int row, int col) {
  // Clicks on the header or outside the records end here.
  const nlohmann::json* record = RecordOfRow(row);
  if (record == nullptr) return;
  if (col == kJsSbzt && FailureShown(*record)) {
    const std::string failure = rtl::JsonMemberText(*record, "sbjgxxxx");
    // A failed record without a failure text gets no message rather than an empty one.
    if (!failure.empty()) common::GetIUIService()->ShowInfo(failure, 0);
  } else if (col == kJsEdit) {
    OpenRecord(*record);
  }
}

// The record travels in the parameter string, escaped by the base functions, so a remark holding ";" or
// "=" arrives whole.
void TFrmJssbSbjl::OpenRecord(const nlohmann::json& record) {
  auto funcs = common::GetIBaseFuncs();
  std::string params;
  // The two names must be those that TFrmJssbBbtx::FormShow reads, and both values are required
  // there to open the record.
  funcs->SetParamValue(params, "zbdata", record.dump());
  // Written as plain decimal digits, the one form HandleOf accepts; the form uses it to tell this
  // view of a save.
  funcs->SetParamValue(params, "ViewJssbSbjl_Handle",
                       std::to_string(static_cast<uint64_t>(Handle())));
  common::GetIPlatformManager()->OpenFunction(nullptr, kJssbBbtxFunction, params);
}

}  // namespace velquor
