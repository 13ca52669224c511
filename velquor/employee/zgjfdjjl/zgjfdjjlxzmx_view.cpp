/*
 * Shows the insurance types of one employee with the result of each, counted by outcome above a
 * paged grid. The employee arrives as an encoded row in the "item" parameter, which WndProc
 * decodes on the first-load message that FormShow posts. WndProc fills the labels from it, builds
 * condition_ from its id and starts the query; GotoPage then loads pages with that condition and
 * keeps their rows in rows_. The colour and hint callbacks read rows_ on each call, so they follow
 * the page on show.
 */
#include "velquor/employee/zgjfdjjl/zgjfdjjlxzmx_view.h"

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "forms/frmZgjfdjjlxzmx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/zgjfdj_mgr_intf.h"
#include "vcl/controls/panel.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_pages.h"
#include "velquor/employee/result_item_param.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Registers the view under its menu code during static initialization, before anything can ask to
// open it.
[[maybe_unused]] const bool zgjfdjjlxzmxViewRegistered = [] {
  RegisterViewClass(&TFrmZgjfdjjlxzmx::StaticClass(), ViewId(kZgjfdjjlxzmxMenuCode));
  return true;
}();

constexpr char kSubmittedTypesGridSection[] = "view_zgjfdjjlxzmx";
// Zero-based index of the last title. The cell colour, the hint and GotoPage share it.
constexpr int kSubmittedTypesStatusColumn = 11;

// GotoPage writes its cells by position in this list, so the two must change together.
const common::TGridTitle kSubmittedTypeTitles[] = {
    {60, "序号"},          {180, "社保经办机构"}, {160, "险种类型"},     {160, "参保身份"},
    {160, "单位编号"},     {120, "本次参保日期"}, {120, "首次参保日期"}, {120, "开始缴费年月"},
    {120, "停止缴费年月"}, {120, "缴费工资（元）"}, {80, "操作类型"},    {80, "校验状态"},
};

// "%.2f", also of a wage sent as text; "--" for the -1 that means no wage; anything else as it came.
std::string ShownWage(const nlohmann::json& row) {
  // "5000" sent as text gives "5000.00", 0 gives "0.00" and -1 gives "--". Text that is no number
  // skips the formatting and is shown unchanged. Comparing with -1 is exact, as a double holds it
  // without rounding.
  const std::optional<double> wage = RecordNumber(row, "jfgz");
  if (!wage) return RecordText(row, "jfgz");
  return *wage == -1 ? "--" : common::PlainAmountText(*wage);
}

}  // namespace

TFrmZgjfdjjlxzmx::TFrmZgjfdjjlxzmx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmZgjfdjjlxzmx(*this);
}

const TViewClass& TFrmZgjfdjjlxzmx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZgjfdjjlxzmx>("TFrmZgjfdjjlxzmx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The grid must exist before the posted message is handled, since loading writes into it.
void TFrmZgjfdjjlxzmx::FormShow(vcl::TObject*) {
  CreateGrid();
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmZgjfdjjlxzmx::CreateGrid() {
  // A repeated FormShow keeps the grid it has, with its callbacks and rows.
  if (grid_ != nullptr) return;
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridXzmx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kSubmittedTypeTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kSubmittedTypesGridSection, kSubmittedTypeTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? 15789033 : vcl::clWhite);
    // The grid can have a data row with no record behind it, as after an empty query, so the row
    // is checked against rows_ before it is used as an index. Refused results turn red in the
    // status column and nowhere else.
    if (row > 0 && col == kSubmittedTypesStatusColumn && row <= static_cast<int>(rows_.size()) &&
        ResultRefused(rows_[static_cast<size_t>(row - 1)])) {
      font.SetColor(vcl::clRed);
    }
  };
  // The grid hands over row before column; CellHint takes them the other way round.
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) { hint = CellHint(col, row); };
  ResetToHiddenDataRow(*grid_);
}

// Handles the first load and passes other messages to the base class.
void TFrmZgjfdjjlxzmx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  common::TCommonUtils::Delay(100);
  std::string item;
  common::GetIBaseFuncs()->GetParamValue(Params(), "item", item);
  // A damaged item decodes to an empty object, so the code below needs no error branch: the labels
  // come out empty and the id falls back to -1.
  const nlohmann::json employee = DecodeResultItem(item);
  lblXm->SetCaption(RecordText(employee, "xm"));
  lblZjlx->SetCaption(CodeName(common::GetDictZjlx, RecordText(employee, "zjlxDm")));
  lblZjhm->SetCaption(RecordText(employee, "zjhm"));
  // With -1 the condition still names an id, one that finds no results, where leaving the key out
  // would drop the restriction to one employee.
  const std::string id = employee.contains("id") ? RecordText(employee, "id") : "-1";
  condition_ = {{"id", id}};
  auto manager = common::GetIZgjfdjMgr();
  // Must come before the total label is set, because FRecordCount is read right after it.
  ShowQueryTotal(*this, manager->CountXzResults(condition_));
  lblTotal->SetCaption(std::to_string(FRecordCount));
  // The outcome is added to separate conditions, "1" for success and "2" for failure. condition_
  // stays without it, so the pages list all results of the employee. For two accepted types and
  // one refused, the labels read 3, 2 and 1.
  lblSuccess->SetCaption(std::to_string(manager->CountXzResults({{"id", id}, {"cljg", "1"}})));
  lblFail->SetCaption(std::to_string(manager->CountXzResults({{"id", id}, {"cljg", "2"}})));
}

bool TFrmZgjfdjjlxzmx::GotoPage(int32_t page) {
  // Stops before any query when the base class turns the page down, and the rows on show stay as
  // they are.
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  common::TWaitHint hint("正在加载，请稍候");
  nlohmann::json rows;
  common::GetIZgjfdjMgr()->QueryXzResults(condition_, rows, page, FPageSize);
  // Numbers run on from page to page, as the page's offset is added to the grid row.
  const int64_t first = FirstRowIndex(FCurPage);
  // The returned rows are kept so that grid row r matches rows_[r - 1] in the colour and hint
  // callbacks.
  rows_ = FillPageGrid(*grid_, std::move(rows), kHouseGridRowHeight, [&](const nlohmann::json& row, int r) {
    grid_->SetCells(0, r, std::to_string(first + r));
    grid_->SetCells(1, r, CodeName(common::GetDictSbjbjg, RecordText(row, "sbjbjgDm")));
    grid_->SetCells(2, r, CodeName(common::GetDictXzlx, RecordText(row, "xzlxDm")));
    grid_->SetCells(3, r, CodeName(common::GetDictCbsfGz, RecordText(row, "cbsfDm")));
    grid_->SetCells(4, r, RecordText(row, "dwbh"));
    grid_->SetCells(5, r, RecordText(row, "bccbrq"));
    grid_->SetCells(6, r, RecordText(row, "sccbrq"));
    grid_->SetCells(7, r, RecordText(row, "ksjfyf"));
    grid_->SetCells(8, r, RecordText(row, "tzjfyf"));
    grid_->SetCells(9, r, ShownWage(row));
    // A missing change type is passed as -1, which keeps it apart from the real codes.
    grid_->SetCells(10, r, ChangeTypeName(RecordInt(row, "czlx", -1)));
    grid_->SetCells(kSubmittedTypesStatusColumn, r, ResultCodeName(RecordText(row, "code")));
  });
  return true;
}

// Gives an empty hint outside the status column, on the title row and on a hidden row without a
// record.
std::string TFrmZgjfdjjlxzmx::CellHint(int col, int row) const {
  if (col != kSubmittedTypesStatusColumn || row < 1 || row > static_cast<int>(rows_.size())) return {};
  const nlohmann::json& record = rows_[static_cast<size_t>(row - 1)];
  // The reason is shown for refused results alone; an accepted row that carries a reason text
  // keeps it to itself.
  return ResultRefused(record) ? RecordText(record, "sbyy") : std::string();
}

void TFrmZgjfdjjlxzmx::FormDestroy(vcl::TObject*) {
  // A form destroyed before it was shown has no grid and no widths to save.
  if (grid_) common::SaveGridColumnWidths(*grid_, kSubmittedTypesGridSection, kSubmittedTypeTitles);
}

}  // namespace velquor
