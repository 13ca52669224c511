// The insurance-type page of TFrmZgjfdjZy: the registrable types the natural-person service gives,
// merged with a staged record's rows, filtered by agency, shown and edited in the grid.

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/grid_editors.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/month_text.h"
#include "velquor/core/view_look.h"
#include "velquor/employee/base_info_changes.h"
#include "velquor/employee/cbxz_row.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registrable_merge.h"
#include "velquor/employee/ryxx_service_accessor.h"
#include "velquor/employee/scope_query.h"
#include "velquor/employee/wage_text.h"
#include "velquor/widgets/check_list.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

constexpr char kTypesPageGridSection[] = "view_zgjfdjzy_120";
constexpr int kTypesPageRowHeight = 36;
constexpr int kTypesPageCheckColumn = 0;
constexpr int kTypesPageStatusColumn = 4;
constexpr int kTypesPageFrameInset = 3;
constexpr int kTypesPageWageColumn = 10;
// The columns are numbered by hand. These constants, the bare numbers 6 to 11 in the code below,
// the titles and the key table in EditCell all have to move together when a column is added.
constexpr int kOperationColumn = 12;
constexpr int kTypesPageLinkColumn = 13;
constexpr int kStatusCodeColumn = 14;

// The position in this table is the column number, and its length sets the column count. The last
// column has width 0: it holds the status code behind the name shown in column 4.
const common::TGridTitle kTypesPageTitles[] = {
    {40, ""},            {40, "序号"},          {180, "*社保经办机构"}, {180, "*险种类型"},     {180, "*参保身份"},
    {90, "*单位编号"},   {110, "本次参保日期"}, {110, "首次参保日期"},  {110, "*开始缴费月份"}, {110, "停止缴费月份"},
    {90, "缴费工资(元)"}, {90, "是否必参"},     {90, "操作类型"},       {60, "操作"},           {0, "参保身份代码"},
};

// Gives a status only when the table leaves no choice; with two or more entries it returns an
// empty text. LoadRegistrable passes it to the merge.
std::string SoleStatus() {
  const CodeNames statuses = TableCodeNames(common::GetDictCbsfGz);
  return statuses.codes.size() == 1 ? statuses.codes[0] : std::string();
}

// The insured statuses a row allows: its own list when it has one, else the whole table; code, name.
std::vector<std::pair<std::string, std::string>> StatusChoices(const nlohmann::json& row) {
  const CodeNames table = TableCodeNames(common::GetDictCbsfGz);
  std::vector<std::pair<std::string, std::string>> choices;
  const auto listed = row.find("cbrytslbList");
  if (listed != row.end() && listed->is_array() && !listed->empty()) {
    // Names come from the dictionary by code, so a row's own list needs to supply only the codes.
    for (const auto& entry : *listed) {
      const std::string code = RecordText(entry, "cbsf");
      choices.emplace_back(code, CodeName(common::GetDictCbsfGz, code));
    }
    return choices;
  }
  for (size_t index = 0; index < table.codes.size(); ++index) choices.emplace_back(table.codes[index], table.names[index]);
  return choices;
}

// A status cell's text as a code: the code itself, or the code of the name shown.
std::string StatusCode(const nlohmann::json& row, const std::string& text) {
  for (const auto& [code, name] : StatusChoices(row)) {
    if (text == code || text == name) return code;
  }
  // Text that matches no choice is handed back unchanged, so EditCell stores what was given.
  return text;
}

// The month after the one "yyyymm..." starts with, as "yyyy-mm"; "" when it reads as no month.
std::string FollowingMonthText(const std::string& yyyymm) {
  int year = 0, month = 0;
  const char* text = yyyymm.data();
  // Needs at least six characters, which the caller checks. "20231201" reads as 2023 and 12, and
  // one month on from the first of December gives "2024-01". A month such as 13 is refused by
  // TryEncodeDate and gives an empty text.
  const bool read = std::from_chars(text, text + 4, year).ec == std::errc() &&
                    std::from_chars(text + 4, text + 6, month).ec == std::errc();
  rtl::TDateTime first = 0;
  if (!read || !rtl::TryEncodeDate(year, month, 1, first)) return {};
  return rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(first, 1));
}

// Puts a missing or non-numeric wage and an explicitly empty one on the same mark, so callers
// compare with kWageNotGiven alone.
double RowWage(const nlohmann::json& row) {
  return row.contains("jfgz") && row["jfgz"].is_number() ? row["jfgz"].get<double>() : kWageNotGiven;
}

// Any state other than 0 offers the reset, so a changed row has to be reset before it can be
// stopped.
std::string LinkText(int32_t czlx) { return czlx == 0 ? "停止" : "重置"; }

}  // namespace

// Builds the grid and the agency list once and ties their events to the row methods. The handlers
// hold no data of their own: they read shown_ through the grid row number, so replacing shown_
// needs a RebuildGrid but no new wiring.
void TFrmZgjfdjZy::InitGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridXz");
  common::InitGridStyle(*grid_, pnlGrid, kTypesPageRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kTypesPageTitles)));
  grid_->SetFixedCols(0);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  common::ApplyGridTitles(*grid_, kTypesPageGridSection, kTypesPageTitles);
  grid_->AddCheckBox(kTypesPageCheckColumn, 0, false);
  agencyList_ = vcl::Create<TCheckList>(this);
  agencyList_->SetName("chkSbjbjg");
  agencyList_->SetParent(pnlSbjbjg);
  agencyList_->SetAlign(vcl::alClient);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Titles, the tick and number columns and columns 11 to 13 are centred. Of the rest, the wage
    // stands right and the other columns left.
    const bool centred = row == 0 || col <= 1 || (col >= 11 && col <= kTypesPageLinkColumn);
    h = centred ? vcl::taCenter : col == kTypesPageWageColumn ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && col == kTypesPageLinkColumn) font.SetColor(common::kGridLinkColor);
  };
  // An editable cell other than a tick shows its rounded frame.
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (row > 0 && col != kTypesPageCheckColumn && CellEditable(col, row)) {
      DrawEditableCellFrame(*grid_->Canvas(), rect, kTypesPageFrameInset);
    }
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) {
    // The tick box in the title row stands for all new rows; the others act on their own row.
    if (row == 0) TickAllNew(state);
    else TickRow(row, state);
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row > 0 && col == kTypesPageLinkColumn) ClickLink(row);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    // Additions and new rows have an empty link cell, and the hand is shown only where there is a
    // text to click.
    if (row > 0 && col == kTypesPageLinkColumn && !rtl::Trim(grid_->Cells(col, row)).empty()) cursor = vcl::crHandPoint;
  };
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    valid = EditCell(col, row, value);
    // The grid writes the validated text into the cell: it is the row's own rendering (8,000.00), not the typing.
    if (valid) value = grid_->Cells(col, row);
  };
  // A status or month chosen in a cell's list counts at once, so that leaving the editor by Esc keeps it.
  grid_->OnEditChange = [this](vcl::TObject*, int col, int row, const std::string& value) {
    if (col == kTypesPageStatusColumn || col == 8) EditCell(col, row, value);
  };
  UseTypesDateEditor();
  // The grid's events do not agree on the order of row and column: this one gives the row first,
  // while CellEditable takes the column first.
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = CellEditable(col, row); };
  grid_->OnGetEditorType = [this](vcl::TObject*, int col, int row, grid::TEditorType& editor) {
    ChooseEditor(col, row, editor);
  };
}

// Decides by the row's state which columns open. A new row takes the tick, status, dates, start
// month and wage; a stopped one only its stop month; a kept or changed one its two dates and start
// month. The same answer draws the cell frames, so what looks editable and what opens stay in
// step.
bool TFrmZgjfdjZy::CellEditable(int col, int row) const {
  if (row == 0) return col == kTypesPageCheckColumn && !shown_.empty();
  // An empty list still has one blank row in the grid, which has no entry in shown_.
  if (row > static_cast<int>(shown_.size())) return false;
  const nlohmann::json& xz = shown_[static_cast<size_t>(row - 1)];
  static const std::vector<int> kNewCells{0, 4, 6, 7, 8, 10};
  static const std::vector<int> kKeptCells{6, 7, 8};
  static const std::vector<int> kStoppedCells{9};
  const int32_t czlx = RecordInt(xz, "czlx");
  const std::vector<int>& cells = czlx == kCbxzNew ? kNewCells : czlx == kCbxzStop ? kStoppedCells : kKeptCells;
  return std::find(cells.begin(), cells.end(), col) != cells.end();
}

// The grid's one date editor picks a day for the two insurance dates and a month for the stop month.
void TFrmZgjfdjZy::SetDateEditorMode(bool days) {
  auto* editor = dynamic_cast<controls::TGridjwQuillonDateEdit*>(grid_->CellEditor(grid::edjwQuillonDateEdit));
  // Without the expected editor the mode is left alone; the same test guards UseTypesDateEditor.
  if (editor == nullptr) return;
  editor->SetCalendarMode(days ? controls::cmDays : controls::cmMonths);
  editor->SetDateFmt(days ? "yyyy-mm-dd" : "yyyy-mm");
}

// A date or month picked in the calendar counts at once and ends the editing; a refused one leaves the
// cell as it was, and the editor shows that again rather than the month the calendar was turned to.
void TFrmZgjfdjZy::UseTypesDateEditor() {
  auto* dates = dynamic_cast<controls::TGridjwQuillonDateEdit*>(grid_->CellEditor(grid::edjwQuillonDateEdit));
  if (dates == nullptr) return;
  dates->OnSelectDate = [this, dates](vcl::TObject*, double date, bool& canSelect) {
    const int col = grid_->Col(), row = grid_->Row();
    // The text is formed with the editor's current format, so the same handler delivers
    // "2024-05-17" for a date column and "2024-05" for the stop month.
    canSelect = EditCell(col, row, rtl::FormatDateTime(dates->DateFmt(), date));
    // The cell is read back after EditCell, giving the new value if it was accepted and the old
    // one if not. The trim removes the leading space WriteRow adds.
    dates->SetText(rtl::Trim(grid_->Cells(col, row)));
    dates->HideGridEditor();
  };
}

// Called when a cell is about to open, and prepares the shared editors for it. A column not
// handled here keeps the editor type the grid proposes.
void TFrmZgjfdjZy::ChooseEditor(int col, int row, grid::TEditorType& editor) {
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  const nlohmann::json& xz = shown_[static_cast<size_t>(row - 1)];
  if (col == kTypesPageWageColumn) {
    editor = grid::edFloat;
    return;
  }
  if (col == 6 || col == 7 || col == 9) {
    editor = grid::edjwQuillonDateEdit;
    // One date editor serves all three columns, so its mode is set at each opening; otherwise it
    // would keep that of the cell edited before.
    SetDateEditorMode(col != 9);
    // Opening a date of a kept row changes it.
    if (col != 9 && RecordInt(xz, "czlx") == 0) {
      shown_[static_cast<size_t>(row - 1)]["czlx"] = kCbxzChange;
      WriteRow(row);
    }
    return;
  }
  if (col != kTypesPageStatusColumn && col != 8) return;
  editor = grid::edNuvComboBox;
  // Status and month cells share one list, so the choices of the cell opened before have to go
  // first.
  grid_->ClearComboString();
  if (col == 8) {
    const std::string ksjfrq = RecordText(xz, "ksjfrq");
    // The start month can be the registered one or the next: "20240115" offers "2024-01" and
    // "2024-02". Without a readable year and month the list stays empty.
    if (ksjfrq.size() < 6) return;
    grid_->AddComboString(ksjfrq.substr(0, 4) + "-" + ksjfrq.substr(4, 2));
    const std::string next = FollowingMonthText(ksjfrq);
    if (!next.empty()) grid_->AddComboString(next);
    return;
  }
  // The code goes along with the name; StatusCode accepts either when the choice reaches EditCell.
  for (const auto& [code, name] : StatusChoices(xz)) grid_->AddComboString(name, code);
}

void TFrmZgjfdjZy::SaveGridColumns() {
  // The grid does not exist until InitGrid has run, and then there are no widths to keep.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kTypesPageGridSection, kTypesPageTitles);
}

// Fetches the registrable types for the identity and office in registration_. The company's
// registration number and at least one agency are required before the query can be built, and each
// lack ends with its own warning. On success registrable_ holds the reply, and scopeQuery_ and
// scopeKey_ record what was asked, so that LoadRegistrable can tell later whether the reply still
// fits.
bool TFrmZgjfdjZy::QueryRegistrable() {
  auto ui = common::GetIUIService();
  const std::string office = RecordText(registration_, "swjgDm");
  std::string sbdjxh;
  common::GetICompanyService()->GetSbdjxh(office, sbdjxh);
  if (sbdjxh.empty()) {
    ui->ShowWarning("未查询到社保登记序号", 0);
    return false;
  }
  common::TWaitHint hint("获取险种列表");
  nlohmann::json agencies;
  common::GetICompanyService()->GetAgencyCodes(office, agencies);
  ScopeQueryInput input;
  for (const auto& agency : agencies) {
    if (agency.is_string()) input.agencies.push_back(agency.get<std::string>());
  }
  if (input.agencies.empty()) {
    ui->ShowWarning("税务机关[" + CodeName(common::GetDictSwjg, office) + "]下无有效社保经办机构", 0);
    return false;
  }
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  input.parentOffice = ParentTaxOffice(office, area);
  common::GetIBaseFuncs()->NewUniqueId(input.key);
  common::GetIBaseFuncs()->NewUniqueId(input.id);
  input.sbdjxh = sbdjxh;
  // The current month's first day as eight digits: in May 2024 this gives "20240501".
  input.firstOfMonth = rtl::FormatDateTime("yyyymm", rtl::Now()) + "01";
  scopeQuery_ = BuildScopeQuery(registration_, input);
  scopeKey_ = input.key;
  auto persons = GetIRyxxServiceIntf();
  // Cleared before the call so that a failed query cannot leave the rows of an earlier one behind.
  registrable_ = nullptr;
  std::string failure;
  try {
    if (!persons->synJfdjxzfwCx(common::GetIKjywrInfo()->GetDjxh(), scopeQuery_, scopeKey_, registrable_, nullptr,
                                100)) {
      failure = persons->GetErrorMsg();
    }
  } catch (const rtl::Exception& error) {
    // A reply the service cannot read ends the load with its text, as a refusal does.
    failure = error.what();
  }
  if (!failure.empty() || !registrable_.is_array()) {
    // Query and reply are dropped together; keeping the query alone would describe a reply that is
    // not there.
    scopeQuery_ = nullptr;
    registrable_ = nullptr;
    ui->ShowWarning(failure, 0);
    return false;
  }
  // An addition can register new types only, so the other rows are taken out of the reply, and
  // having none left ends the load.
  if (RecordInt(registration_, "czlx") == kEmployeeAddition && !KeepNewTypesOnly(registrable_)) {
    ui->ShowWarning("该职工无可登记险种，请核对后再提交！", 0);
    return false;
  }
  return true;
}

// Makes registrable_ ready for the insurance page, or for the check of a save that skips it. With
// reporting, the notice about types that will stop is shown here; without it, the text goes to
// handedBack and the caller asks. False means that the query failed and the warning has been
// given.
bool TFrmZgjfdjZy::LoadRegistrable(bool reporting, std::string& handedBack) {
  handedBack.clear();
  const bool fits = ScopeQueryFits(scopeQuery_, scopeKey_, registration_) && registrable_.is_array();
  // The list already belongs to the present registration, so going back and forth between the
  // pages neither queries nor merges again and does not repeat the notice. A save check goes on
  // even then, because it needs the text.
  if (fits && reporting) return true;
  if (!fits && !QueryRegistrable()) return false;
  // Staged rows take part only when a staged record is edited; the other modes merge with an empty
  // list.
  const MergedTypes merged =
      MergeRegistrable(registrable_, mode_ == ZyMode::Edit ? stagedRows_ : nlohmann::json::array(), ThisMonthText(),
                       SoleStatus());
  // Kept for CheckMustRegister, which compares the ticked rows with it on saving.
  mustRegister_ = merged.mustRegister;
  if (RecordInt(registration_, "czlx") == kEmployeeChange && !merged.stoppedTypes.empty()) {
    // Types that stop are mentioned only when the base information really differs, because the
    // sentence names that difference as the cause.
    const std::string description = DescribeBaseChanges(employeeInfo_, registration_, false);
    if (!description.empty()) {
      const std::string head = "变更职工基本信息：" + description + "后，\r\n已登记的" + merged.stoppedTypes;
      if (reporting) common::GetIUIService()->ShowInfo(head + "会停止，请知悉。", 0);
      else handedBack = head + "会停止，请点击下一步确认";
    }
  }
  // The loaded items are the agencies of the merged rows; ApplyAgencyFilter reads their ticks.
  agencyList_->LoadItems(merged.agencies, "sbjbjgMc");
  return true;
}

void TFrmZgjfdjZy::btnSbjbjgSxClick(vcl::TObject*) { ApplyAgencyFilter(); }

// Rebuilds shown_ from registrable_ in two passes: rows marked as checked there come first,
// whatever their agency, followed by the unchecked rows of the ticked agencies. Each pass keeps
// the list's order, and the second skips checked rows so that none appears twice.
void TFrmZgjfdjZy::ApplyAgencyFilter() {
  std::vector<std::string> agencies;
  for (const auto& agency : agencyList_->CheckedItems()) agencies.push_back(RecordText(agency, "sbjbjgDm"));
  shown_ = nlohmann::json::array();
  if (!registrable_.is_array()) return RebuildGrid();
  for (const auto& row : registrable_) {
    if (row.value("checked", false)) shown_.push_back(row);
  }
  for (const auto& row : registrable_) {
    const bool filtered = std::find(agencies.begin(), agencies.end(), RecordText(row, "sbjbjgDm")) != agencies.end();
    if (!row.value("checked", false) && filtered) shown_.push_back(row);
  }
  RebuildGrid();
}

// Must follow any replacement of shown_, because the grid methods find a row's data by its number.
// Column widths are set here too, since one dialog serves both additions and changes.
void TFrmZgjfdjZy::RebuildGrid() {
  const bool addition = RecordInt(registration_, "czlx") == kEmployeeAddition;
  rtl::UpdateScope update(*grid_);
  // One body row always remains beside the title row, even with nothing to show; the height of 0
  // set at the end hides it.
  grid_->SetRowCount(std::max<int>(2, static_cast<int>(shown_.size()) + 1));
  grid_->ClearRows(1, grid_->RowCount() - 1);
  // An addition has nothing to stop or reset, so the stop month and the link column shrink to
  // nothing. They are not removed, which keeps the column numbers valid.
  grid_->SetColWidths(9, addition ? 0 : 130);
  grid_->SetColWidths(kTypesPageLinkColumn, addition ? 0 : 60);
  for (int row = 1; row <= static_cast<int>(shown_.size()); ++row) WriteRow(row);
  grid_->SetRowHeights(1, shown_.empty() ? 0 : kTypesPageRowHeight);
}

// Writes the whole row from its entry in shown_, so callers change the entry first and then call
// this. The row number is not checked here; it has to lie between 1 and the size of shown_.
void TFrmZgjfdjZy::WriteRow(int row) {
  const nlohmann::json& xz = shown_[static_cast<size_t>(row - 1)];
  const int32_t czlx = RecordInt(xz, "czlx");
  grid_->AddCheckBox(kTypesPageCheckColumn, row, xz.value("checked", false));
  const std::string cells[] = {"",
                               std::to_string(row),
                               CodeName(common::GetDictSbjbjg, RecordText(xz, "sbjbjgDm")),
                               CodeName(common::GetDictXzlx, RecordText(xz, "xzlxDm")),
                               CodeName(common::GetDictCbsfGz, RecordText(xz, "cbsfDm")),
                               RecordText(xz, "dwbh"),
                               RecordText(xz, "bccbrq"),
                               RecordText(xz, "sccbrq"),
                               RecordText(xz, "ksjfyf"),
                               RecordText(xz, "tzjfyf")};
  // The index in cells is the column number. The leading space keeps the text off the cell's edge,
  // so code that reads a cell back has to trim it.
  for (int col = 2; col < static_cast<int>(std::size(cells)); ++col) grid_->SetCells(col, row, " " + cells[col]);
  grid_->SetCells(1, row, cells[1]);
  const std::string wage = WageText(RowWage(xz));
  // The wage is right-aligned, so its space goes behind it; a wage not given leaves the cell
  // empty.
  grid_->SetCells(kTypesPageWageColumn, row, wage.empty() ? "" : wage + " ");
  grid_->SetCells(11, row, RecordText(xz, "bcbz") == "Y" ? "是" : "否");
  grid_->SetCells(kOperationColumn, row, ChangeTypeName(czlx));
  grid_->SetCells(kTypesPageLinkColumn, row, czlx == kCbxzNew ? "" : LinkText(czlx));
  grid_->SetCells(kStatusCodeColumn, row, RecordText(xz, "cbsfDm"));
}

// The mark in shown_ is what BuildXzList reads on saving; the box in the grid only displays it, so
// both are set together.
void TFrmZgjfdjZy::TickRow(int row, bool checked) {
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  shown_[static_cast<size_t>(row - 1)]["checked"] = checked;
  grid_->SetCheckBoxState(kTypesPageCheckColumn, row, checked);
  common::SyncGridCheckBoxes(*grid_, kTypesPageCheckColumn, row, checked);
}

void TFrmZgjfdjZy::TickAllNew(bool checked) {
  for (int row = 1; row <= static_cast<int>(shown_.size()); ++row) {
    // Kept, changed and stopped rows hold on to their ticks: their boxes are not editable, and the
    // title box leaves them alone too.
    if (RecordInt(shown_[static_cast<size_t>(row - 1)], "czlx") == kCbxzNew) TickRow(row, checked);
  }
}

// All entries in a row's cells arrive here, typed or picked. The value goes into shown_ and the
// row is written again from there; on refusal nothing is stored and false tells the grid to reject
// the edit.
bool TFrmZgjfdjZy::EditCell(int col, int row, const std::string& text) {
  if (row < 1 || row > static_cast<int>(shown_.size())) return false;
  nlohmann::json& xz = shown_[static_cast<size_t>(row - 1)];
  const std::string value = rtl::Trim(text);
  if (col == kTypesPageWageColumn) {
    const double wage = ReadWage(value);
    // ReadWage gives the same mark for an empty text and an unreadable one. The empty text is
    // allowed and clears the wage; the other is refused.
    if (wage == kWageNotGiven && !value.empty()) return false;
    xz["jfgz"] = wage;
    WriteRow(row);
    if (wage != kWageNotGiven) CopyFirstWage(row);
    return true;
  }
  // Both sides are compared as text, which works because "yyyy-mm" sorts in time order: in
  // "2024-05" a stop of "2024-06" is refused and "2024-05" accepted.
  if (col == 9 && RecordInt(xz, "czlx") == kCbxzStop && value > ThisMonthText()) {
    common::GetIUIService()->ShowWarning("停止缴费年月不能大于当前年月。", 0);
    return false;
  }
  // The position is the column number; a null marks a column that cannot be written this way, and
  // such an edit is refused. The wage column has been dealt with above.
  const char* keys[] = {nullptr, nullptr, nullptr, nullptr, "cbsfDm", nullptr, "bccbrq", "sccbrq", "ksjfyf", "tzjfyf"};
  if (col < 0 || col >= static_cast<int>(std::size(keys)) || keys[col] == nullptr) return false;
  xz[keys[col]] = col == kTypesPageStatusColumn ? StatusCode(xz, value) : value;
  // Comes before WriteRow because it may change the state, which decides the operation and link
  // texts of the row.
  Reevaluate(row);
  WriteRow(row);
  return true;
}

// Spares typing the same wage for each type of an addition. With three rows lacking a wage, 8000
// entered in row 2 fills all three; 9000 entered in row 1 afterwards stays there, because the
// other rows already have one.
void TFrmZgjfdjZy::CopyFirstWage(int row) {
  if (RecordInt(registration_, "czlx") != kEmployeeAddition) return;
  for (size_t index = 0; index < shown_.size(); ++index) {
    if (static_cast<int>(index) + 1 != row && RowWage(shown_[index]) != kWageNotGiven) return;
  }
  const double wage = RowWage(shown_[static_cast<size_t>(row - 1)]);
  for (size_t index = 0; index < shown_.size(); ++index) {
    shown_[index]["jfgz"] = wage;
    WriteRow(static_cast<int>(index) + 1);
  }
}

// Sets a kept row to changed, or back to 0 once its entries match the registered ones again. New
// and stopped rows keep their state, as do the rows of an addition.
void TFrmZgjfdjZy::Reevaluate(int row) {
  nlohmann::json& xz = shown_[static_cast<size_t>(row - 1)];
  const int32_t czlx = RecordInt(xz, "czlx");
  if (RecordInt(registration_, "czlx") != kEmployeeChange || czlx == kCbxzNew || czlx == kCbxzStop) return;
  std::string month = RecordText(xz, "ksjfyf");
  month.erase(std::remove(month.begin(), month.end(), '-'), month.end());
  // The start month loses its dash for the comparison: "2024-03" becomes "202403" and equals the
  // first six digits of "20240315". Both dates must be empty as well for the row to count as
  // untouched.
  const bool untouched = RecordText(xz, "bccbrq").empty() && RecordText(xz, "sccbrq").empty() &&
                         month == RecordText(xz, "ksjfrq").substr(0, 6);
  xz["czlx"] = untouched ? 0 : kCbxzChange;
}

// The link works as a switch: a kept row becomes stopped, and a changed or stopped one returns to
// its registered state. New rows and those marked "fixed" do not react.
void TFrmZgjfdjZy::ClickLink(int row) {
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  nlohmann::json& xz = shown_[static_cast<size_t>(row - 1)];
  const int32_t czlx = RecordInt(xz, "czlx");
  if (czlx == kCbxzNew || xz.value("fixed", false)) return;
  if (czlx == 0) {
    // Only stopping is refused for a required type; resetting a change to it remains possible.
    if (RecordText(xz, "bcbz") == "Y") {
      common::GetIUIService()->ShowWarning("该险种为必参险种，不可停止", 0);
      return;
    }
    xz["czlx"] = kCbxzStop;
    // Starts with the current month, the latest EditCell accepts, so the stop month that TakeRow
    // demands is already there; column 9 lets the person choose an earlier one.
    xz["tzjfyf"] = ThisMonthText();
  } else {
    xz["bccbrq"] = "";
    xz["sccbrq"] = "";
    xz["tzjfyf"] = "";
    const std::string ksjfrq = RecordText(xz, "ksjfrq");
    // The start month is taken again from the registered date, "20230401" giving "2023-04", so
    // that Reevaluate finds the row untouched. A date shorter than six characters leaves the month
    // empty.
    xz["ksjfyf"] = ksjfrq.size() >= 6 ? ksjfrq.substr(0, 4) + "-" + ksjfrq.substr(4, 2) : std::string();
    xz["czlx"] = 0;
  }
  // The state, months and link text may all have changed, so the whole row is written again.
  WriteRow(row);
}

}  // namespace velquor
