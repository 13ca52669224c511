// The detail grid of the refund viewer: a column table per kind of application, each column naming what
// its cells show.

#include <span>
#include <vector>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "velquor/core/code_texts.h"
#include "velquor/refund/view_dwtfsq/view_dwtfsq_dialog.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_row_operations.h"
#include "velquor/refund/refund_viewer_rules.h"

namespace velquor {

namespace {

constexpr int kViewerRowHeight = 36;
// Index of the review column, used for the header click and the hand cursor. Shows::kReview is the
// third entry in each of the three column tables and has to stay there, or the sort would hang on
// another header.
constexpr int kReviewColumn = 2;

// What a cell shows, independent of its column's position. CellText has a case for each value; a
// new one without a case would show blank cells.
enum class Shows {
  kNumber, kDetailId, kReview, kFailure, kZsxm, kZspm, kPeriod, kPaid, kPayDate, kRefund, kRefunded, kAgency,
  kOffice, kUnit, kReceipt, kName, kIdType, kIdNumber, kDue, kBaseBefore, kBaseAfter, kRate, kPerson
};

struct ViewerColumn {
  const char* title;
  Shows shows;
};

// Columns for kind 1. Array order is the column order on screen, so columns can be moved here
// without touching CellText, apart from the review column.
constexpr ViewerColumn kReceiptColumns[] = {
    {"序号", Shows::kNumber},       {"申请明细编号", Shows::kDetailId}, {"核验结果", Shows::kReview},
    {"失败原因", Shows::kFailure},  {"征收项目", Shows::kZsxm},         {"征收品目", Shows::kZspm},
    {"费款所属期", Shows::kPeriod}, {"实缴金额", Shows::kPaid},         {"缴款日期", Shows::kPayDate},
    {"退费金额", Shows::kRefund},   {"已退金额", Shows::kRefunded},     {"社保经办机构", Shows::kAgency},
    {"主管税务机关", Shows::kOffice}, {"单位编号", Shows::kUnit},       {"税票号码", Shows::kReceipt}};

// Columns for kinds 3 and 4: the employee's identity, contribution bases and rate join the receipt
// data.
constexpr ViewerColumn kEmployeeColumns[] = {
    {"序号", Shows::kNumber},          {"申请明细编号", Shows::kDetailId},   {"核验结果", Shows::kReview},
    {"失败原因", Shows::kFailure},     {"姓名", Shows::kName},               {"证件类型", Shows::kIdType},
    {"证件号码", Shows::kIdNumber},    {"征收项目", Shows::kZsxm},           {"征收品目", Shows::kZspm},
    {"费款所属期", Shows::kPeriod},    {"应缴金额", Shows::kDue},            {"退费金额", Shows::kRefund},
    {"已退金额", Shows::kRefunded},    {"调整前缴费基数", Shows::kBaseBefore}, {"调整后缴费基数", Shows::kBaseAfter},
    {"费率", Shows::kRate},            {"缴款日期", Shows::kPayDate},        {"人员编号", Shows::kPerson},
    {"社保经办机构", Shows::kAgency},  {"主管税务机关", Shows::kOffice},     {"单位编号", Shows::kUnit},
    {"税票号码", Shows::kReceipt}};

// Columns for kind 5: like those of kind 1 but without the payment date, and with another title
// for the refund amount.
constexpr ViewerColumn kOffsetColumns[] = {
    {"序号", Shows::kNumber},        {"申请明细编号", Shows::kDetailId}, {"核验结果", Shows::kReview},
    {"失败原因", Shows::kFailure},   {"征收项目", Shows::kZsxm},         {"征收品目", Shows::kZspm},
    {"费款所属期", Shows::kPeriod},  {"实缴金额", Shows::kPaid},         {"申请退费金额", Shows::kRefund},
    {"已退金额", Shows::kRefunded},  {"社保经办机构", Shows::kAgency},   {"主管税务机关", Shows::kOffice},
    {"单位编号", Shows::kUnit},      {"税票号码", Shows::kReceipt}};

// The span points at one of the constant tables above, which live as long as the program, so
// copies are cheap and stay valid.
struct KindGrid {
  std::span<const ViewerColumn> columns;
  const char* widthSection;
};

// The single place that ties a kind to its columns and its width section. Other kinds get an empty
// span and a null section, which CreateGrid and FormDestroy test for.
KindGrid GridOfKind(int32_t kind) {
  if (kind == 1) return {kReceiptColumns, "view_sptf_jl_grid_176"};
  if (kind == 3 || kind == 4) return {kEmployeeColumns, "view_zgmxtf_jl_grid_176"};
  if (kind == 5) return {kOffsetColumns, "view_dzt_jl_grid_190"};
  return {};
}

std::vector<common::TGridTitle> TitlesOf(std::span<const ViewerColumn> columns) {
  std::vector<common::TGridTitle> titles;
  // The number column is 45 wide and the others 120, so kind 1 gets one of 45 and fourteen of 120.
  for (const ViewerColumn& column : columns) titles.push_back({column.shows == Shows::kNumber ? 45 : 120, column.title});
  return titles;
}

// Dictionary names, fetched once per filling.
struct ViewerNames {
  common::DictTable zsxm, agencies, offices, documents;
  ViewerNames() {
    common::GetDictZsxm(zsxm);
    common::GetDictSbjbjg(agencies);
    common::GetDictSwjg(offices);
    common::GetDictZjlx(documents);
  }
  // A table that is null or an empty code gives an empty name, so a missing dictionary blanks its
  // cells and doesn't stop the filling.
  static std::string Of(const common::DictTable& table, const std::string& code) {
    std::string name;
    if (table != nullptr && !code.empty()) table->GetName(code, name);
    return name;
  }
};

// Most texts come from the detail line; the unit number and the refunded state belong to the
// application and are the same on each row.
std::string CellText(Shows shows, const nlohmann::json& detail, int number, const nlohmann::json& application,
                     const ViewerNames& names) {
  auto text = [&detail](const char* key) { return RefundPathText(detail, key); };
  const bool refunded = RefundState(application) == 1;
  switch (shows) {
    case Shows::kNumber: return std::to_string(number);
    case Shows::kDetailId: return text("tfsqmxuuid");
    case Shows::kReview: return ReviewStatusName(RefundReviewState(detail));
    // The reason is shown only in review state 2; in other states the cell is blank even if the
    // line carries a text.
    case Shows::kFailure: return RefundReviewState(detail) == 2 ? text("hybtgxxyy") : "";
    case Shows::kZsxm: return ViewerNames::Of(names.zsxm, text("zsxmDm"));
    case Shows::kZspm: {
      std::string name;
      // An item is looked up by its parent code and its own code together, in the same dictionary
      // that names the parents.
      if (names.zsxm != nullptr) names.zsxm->GetNameByTwoCodes(text("zsxmDm"), text("zspmDm"), name);
      return name;
    }
    // Cuts both dates to the month: 2024-01-01 and 2024-03-31 give 2024-01至2024-03. Empty texts
    // are harmless, since substr from 0 accepts them.
    case Shows::kPeriod: return text("fkssqq").substr(0, 7) + "至" + text("fkssqz").substr(0, 7);
    case Shows::kPaid: return RefundAmountShown(text("sjje"));
    case Shows::kPayDate: return text("jkfsrq").substr(0, 10);
    case Shows::kRefund: return RefundAmountShown(text("bcsqtfe"));
    // Repeats the line's requested amount once the whole application is in refund state 1, and is
    // blank before that.
    case Shows::kRefunded: return refunded ? RefundAmountShown(text("bcsqtfe")) : "";
    case Shows::kAgency: return ViewerNames::Of(names.agencies, text("sbjbjgDm"));
    case Shows::kOffice: return ViewerNames::Of(names.offices, text("skssswjgDm"));
    case Shows::kUnit: return RefundPathText(application, "sbbm");
    case Shows::kReceipt: return text("dzsphm");
    case Shows::kName: return text("zgxm");
    case Shows::kIdType: return ViewerNames::Of(names.documents, text("zgzjlxDm"));
    case Shows::kIdNumber: return text("zgzjhm");
    case Shows::kDue: return RefundAmountShown(text("fe"));
    case Shows::kBaseBefore: return text("tzqjfjs");
    case Shows::kBaseAfter: return text("tzhjfjs");
    case Shows::kRate: {
      // The rate is stored as a fraction, so times 100 makes it a percentage: 0.08 becomes 8
      // percent. Text that doesn't parse counts as 0.
      const int64_t millionths = ParseRefundAmount(text("sfl")).value_or(0);
      return RefundAmountText(millionths * 100) + "%";
    }
    case Shows::kPerson: return text("grsbbm");
  }
  return "";
}

}  // namespace

// Runs after FormShow has set kind_. If the kind has no panel or columns, grid_ stays null, and
// FillGrid and FormDestroy skip their grid work.
void TfrmViewDwtfsq::CreateGrid(vcl::TPanel* panel) {
  const KindGrid kindGrid = GridOfKind(kind_);
  if (panel == nullptr || kindGrid.columns.empty()) return;
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdDetails");
  common::InitGridStyle(*grid_, panel, kViewerRowHeight, 9);
  grid_->SetColCount(static_cast<int>(kindGrid.columns.size()));
  // Two rows before one fixed row: a grid needs more rows than fixed ones.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kindGrid.widthSection, TitlesOf(kindGrid.columns));
  grid_->OnGetCellCursor = [](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row == 0 && col == kReviewColumn) cursor = vcl::crHandPoint;
  };
  // Capturing this is fine because the form owns the grid. Row 0 is the header, so clicks on data
  // rows don't sort.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row == 0 && col == kReviewColumn) SortByReview();
  };
}

// Rebuilds all data rows from details_, both on first show and after each sort.
void TfrmViewDwtfsq::FillGrid() {
  if (grid_ == nullptr) return;
  const KindGrid kindGrid = GridOfKind(kind_);
  const ViewerNames names;
  rtl::UpdateScope update(*grid_);
  // One header row plus the lines, but at least two: 3 lines give 4 rows, none gives 2. The spare
  // row is then hidden with height 0.
  grid_->SetRowCount(std::max<int>(2, static_cast<int>(details_.size()) + 1));
  grid_->ClearRows(1, grid_->RowCount() - 1);
  grid_->SetRowHeights(1, details_.empty() ? 0 : kViewerRowHeight);
  for (size_t i = 0; i < details_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    for (size_t col = 0; col < kindGrid.columns.size(); ++col) {
      // The row index doubles as the shown number, so numbering follows the display order and
      // restarts at 1 after a sort.
      grid_->SetCells(static_cast<int>(col), row, CellText(kindGrid.columns[col].shows, details_[i], row, row_, names));
    }
  }
}

void TfrmViewDwtfsq::SortByReview() {
  sortMode_ = NextReviewSortMode(sortMode_);
  // The sorted list replaces details_, so the next click starts from this order and not from the
  // fetched one.
  details_ = SortDetailsByReview(details_, sortMode_);
  FillGrid();
}

// Stores the widths under the section and titles that CreateGrid applied, before the base class
// handles the destruction.
void TfrmViewDwtfsq::FormDestroy(vcl::TObject* sender) {
  const KindGrid kindGrid = GridOfKind(kind_);
  if (grid_ != nullptr && kindGrid.widthSection != nullptr) {
    common::SaveGridColumnWidths(*grid_, kindGrid.widthSection, TitlesOf(kindGrid.columns));
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

}  // namespace velquor
