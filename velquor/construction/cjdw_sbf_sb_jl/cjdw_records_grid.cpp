// The records grid of TFrmCjdwSbfSbJl: 12 columns, the three action columns under one "操作", links by
// the record's states, the status cell of a failed declaration drawn as a link; clicks on the links.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "velquor/construction/cjdw_declaration_status.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sbf_sb_jl_view.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/shared_dialogs.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

constexpr char kRecordWidthsSection[] = "FrmCjdwSbfSbJl_102";
// The columns from kRecordColView to the last one are the action columns, and several handlers
// test for them with col >= kRecordColView. A new column placed after them would be treated as a
// link too.
enum : int { kRecordColStatus = 3, kRecordColPay = 4, kRecordColView = 9, kRecordColPayLink = 10, kRecordColVoid = 11 };

// The order must match the cells written by WriteRow. The last two titles are empty because the
// merged title cell of column 9 covers them.
const std::array<common::TGridTitle, 12> kRecordGridTitles{{{60, "序号"},
                                                            {110, "申报日期"},
                                                            {90, "申报类型"},
                                                            {100, "申报状态"},
                                                            {90, "缴费状态"},
                                                            {150, "应缴费额合计（元）"},
                                                            {220, "主管税务机关"},
                                                            {90, "数据来源"},
                                                            {180, "应征凭证序号"},
                                                            {60, "操作"},
                                                            {60, ""},
                                                            {60, ""}}};

// The total may arrive as a JSON number or as text; a number is used directly and everything else
// goes through the text conversion.
double RecordTotal(const nlohmann::json& record) {
  auto zje = record.find("zje");
  if (zje != record.end() && zje->is_number()) return zje->get<double>();
  return TextAmount(rtl::JsonMemberText(record, "zje")).ToDouble();
}

// Drawing, cursor and click handling share this test, so the cell that looks like a link is also
// the one that reacts. A null record, as for the title row, gives false.
bool FailedStatusCell(const nlohmann::json* record, int col) {
  return record != nullptr && col == kRecordColStatus && MemberInt(*record, "sbzt", -1) == kCjdwFailedStatus;
}

// The links a record offers.
std::array<std::string, 3> CjdwRecordLinks(const nlohmann::json& record) {
  // The entries follow columns 9 to 11, and an empty text means no link. With sbzt 1, jkzt 0
  // offers all three and jkzt 2 offers viewing and payment. A missing state reads as -1 and leaves
  // only viewing.
  const int sbzt = MemberInt(record, "sbzt", -1), jkzt = MemberInt(record, "jkzt", -1);
  return {"查看", sbzt == 1 && (jkzt == 0 || jkzt == 2) ? "缴费" : "", sbzt == 1 && jkzt == 0 ? "作废" : ""};
}

}  // namespace

void TFrmCjdwSbfSbJl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSbjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(kRecordGridTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(1);
  common::ApplyGridTitles(*grid_, kRecordWidthsSection, kRecordGridTitles);
  // Joins the title cells of columns 9 to 11, so "操作" stands over all three links.
  grid_->MergeCells(kRecordColView, 0, 3, 1);
  ClearGrid();
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 || col >= kRecordColView ? vcl::taCenter
        : col == 5                                    ? vcl::taRightJustify
                                                      : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col >= kRecordColView; });
  // ApplyLinkColumnsLook has to run first: its handlers are kept here and called from the new
  // ones, which would otherwise replace the look of the action columns.
  const auto linkLook = grid_->OnGetCellColor;
  grid_->OnGetCellColor = [this, linkLook](vcl::TObject* sender, int row, int col, grid::TGridDrawState state,
                                           vcl::TBrush& brush, vcl::TFont& font) {
    if (linkLook) linkLook(sender, row, col, state, brush, font);
    if (row > 0 && FailedStatusCell(RecordOfRow(row), col)) {
      font.SetColor(common::kGridLinkColor);
      vcl::TFontStyles style = font.Style();
      style.Include(vcl::TFontStyle::fsUnderline);
      font.SetStyle(style);
    }
  };
  const auto linkCursor = grid_->OnGetCellCursor;
  grid_->OnGetCellCursor = [this, linkCursor](vcl::TObject* sender, int row, int col, vcl::TCursor& cursor) {
    if (linkCursor) linkCursor(sender, row, col, cursor);
    if (row == 0) return;
    // An action cell counts as a link only when it has text, so the pointer stays plain over an
    // action the record does not offer.
    const bool link =
        (col >= kRecordColView && !grid_->Cells(col, row).empty()) || FailedStatusCell(RecordOfRow(row), col);
    cursor = link ? vcl::crHandPoint : vcl::crDefault;
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

// The grid keeps one row below the fixed title row even without records. It is emptied and given
// height 0, so only the titles are seen.
void TFrmCjdwSbfSbJl::ClearGrid() {
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

bool TFrmCjdwSbfSbJl::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  ClearGrid();
  // The base class call comes first because FCurPage is read here. With 23 records, a page size of
  // 10 and first = 20, count is min(10, 3) = 3 and the grid gets 4 rows.
  const int64_t first = FirstRowIndex(FCurPage);
  const int64_t count = std::min<int64_t>(FPageSize, static_cast<int64_t>(records_.size()) - first);
  // With no records on the page the cleared grid stays as it is, and the call still reports
  // success.
  if (first < 0 || count <= 0) return true;
  grid_->SetRowCount(static_cast<int>(count) + 1);
  for (int64_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i) + 1;
    // The height is set again for each row because ClearGrid left row 1 at height 0.
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    WriteRow(row, records_[static_cast<size_t>(first + i)], first + i + 1);
  }
  return true;
}

// Fills a whole row from the record alone, so VoidRecord can use it to redraw a single row after a
// status change. The position is the number counted from 1 over all pages.
void TFrmCjdwSbfSbJl::WriteRow(int row, const nlohmann::json& record, int64_t position) {
  const int sbzt = MemberInt(record, "sbzt", -1);
  const std::string sjly = rtl::JsonMemberText(record, "sjly");
  const auto links = CjdwRecordLinks(record);
  const std::array<std::string, 12> cells{std::to_string(position),
                                          rtl::JsonMemberText(record, "sbrq"),
                                          sjly == "01" ? "自主申报" : "核定申报",
                                          DeclStatusName(sbzt),
                                          sbzt == 1 ? PayStatusName(MemberInt(record, "jkzt", -1)) : "",
                                          common::GroupedAmountText(RecordTotal(record)),
                                          TaxOfficeName(rtl::JsonMemberText(record, "zgswjgDm")),
                                          DataSourceName(sjly),
                                          rtl::JsonMemberText(record, "yzpzxh"),
                                          links[0],
                                          links[1],
                                          links[2]};
  for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col), row, cells[col]);
}

// Turns a grid row into the record behind it, or null for the title row, before a page is chosen,
// and for the hidden row of an empty grid. The pointer leads into records_, so it must not be kept
// once Query replaces that array.
nlohmann::json* TFrmCjdwSbfSbJl::RecordOfRow(int row) {
  if (row < 1 || FCurPage < 1) return nullptr;
  const int64_t index = FirstRowIndex(FCurPage) + row - 1;
  if (index < 0 || index >= static_cast<int64_t>(records_.size())) return nullptr;
  return &records_[static_cast<size_t>(index)];
}

void TFrmCjdwSbfSbJl::GridClickCell(int row, int col) {
  RunGuarded("TFrmCjdwSbfSbJl.GridClickCell", [&] {
    nlohmann::json* record = RecordOfRow(row);
    if (record == nullptr) return;
    // The action is chosen by the text in the cell, so an action cell left empty by
    // CjdwRecordLinks does nothing.
    const std::string link = col >= kRecordColView ? grid_->Cells(col, row) : "";
    if (link == "查看") {
      nlohmann::json rows;
      // When the details cannot be read, the dialog still opens, with an empty list.
      if (!common::GetICjdwSbfSbIntf()->GetRecordDetails(MemberInt(*record, "id", -1), rows)) rows = nlohmann::json::array();
      Dialogs().constructionRecordDetails(rows, rtl::JsonMemberText(*record, "zgswjgDm"));
    } else if (link == "缴费") {
      common::GetIPlatformManager()->OpenFunction(nullptr, "M7300-01-05-01-00", "");
    } else if (link == "作废") {
      // The void action changes the record in place through the pointer RecordOfRow gives, and
      // redraws this same row.
      VoidRecord(row);
    } else if (FailedStatusCell(record, col)) {
      common::GetIUIService()->ShowWarning(rtl::JsonMemberText(*record, "message"), 0);
    }
  });
}

}  // namespace velquor
