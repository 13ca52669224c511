/*
 * Runs a page that lists one submission's employees, filtered by the query panel. FormShow builds
 * the controls and posts kViewFirstLoadMessage; WndProc then reads the submission id and office,
 * runs the first search and fills the counters. A search stores its filter in condition_, which
 * GotoPage reuses for each page load. rows_ holds the records of the page on display, and the grid
 * handlers find a cell's record at rows_[row - 1], since grid row 0 carries the titles. A click in
 * the link column hands the record to the insurance types page.
 */
#include "velquor/employee/zgjfdjjl/zgjfdjjlzgmx_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "forms/frmZgjfdjjlzgmx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/zgjfdj_mgr_intf.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/cursor.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/fuzzy_number_hint.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_pages.h"
#include "velquor/employee/result_item_param.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs during static initialisation, so loading the module is enough to register the page; the
// bool exists just to trigger the call.
[[maybe_unused]] const bool zgjfdjjlzgmxViewRegistered = [] {
  RegisterViewClass(&TFrmZgjfdjjlzgmx::StaticClass(), ViewId(kZgjfdjjlzgmxMenuCode));
  return true;
}();

// CreateGrid and FormDestroy must use the same section, or the saved column widths are not found
// again.
constexpr char kSubmittedEmployeesGridSection[] = "view_zgjfdjjlzgmx1";
constexpr int kSubmittedEmployeesQueryExpandedHeight = 159;
constexpr int kSubmittedEmployeesQueryCollapsedHeight = 60;
// Positions in kEmployeeTitles, counted from 0: 10 is 处理结果 and 11 is 操作. Moving a title means
// changing these and the column numbers in GotoPage.
constexpr int kResultColumn = 10;
constexpr int kSubmittedEmployeesLinkColumn = 11;
constexpr vcl::TColor kRefusedColor = vcl::clRed;

const common::TGridTitle kEmployeeTitles[] = {
    {60, "序号"},       {120, "姓名"},     {180, "证件类型"}, {140, "证件号码"}, {180, "世界各国和地区"}, {100, "出生日期"},
    {80, "性别"},       {100, "停止日期"}, {150, "停止原因"}, {120, "操作类型"}, {120, "处理结果"},     {80, "操作"},
};

// Decides for the link text, the hand cursor and the click alike, so the three agree on a row. A
// record without czlx reads as -1 and is treated as having types.
bool HasTypes(const nlohmann::json& row) {
  const int kind = RecordInt(row, "czlx", -1);
  return kind != kEmployeeReduction && kind != kEmployeeRevocation;
}

}  // namespace

TFrmZgjfdjjlzgmx::TFrmZgjfdjjlzgmx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmZgjfdjjlzgmx(*this);
}

const TViewClass& TFrmZgjfdjjlzgmx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZgjfdjjlzgmx>("TFrmZgjfdjjlzgmx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The first query is posted, not called, so it runs from the message queue after this handler has
// returned. The combos and the grid must exist by then, because WndProc resets the former and
// fills the latter.
void TFrmZgjfdjjlzgmx::FormShow(vcl::TObject*) {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  FillChoiceCombo(*cbbCzlx, CodeNames{{"1", "2", "6", "3"}, {"增员", "变更信息", "撤销", "减员"}});
  FillChoiceCombo(*cbbCljg, CodeNames{{"1", "2"}, {"成功", "失败"}});
  CreateGrid();
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmZgjfdjjlzgmx::CreateGrid() {
  // A repeated show keeps the existing grid and its handlers.
  if (grid_ != nullptr) return;
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridZgmx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kEmployeeTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kSubmittedEmployeesGridSection, kEmployeeTitles);
  // The grid's events pass row before col, while CellHint and CellClicked take col first; the
  // lambdas below swap them.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kSubmittedEmployeesLinkColumn ? vcl::taCenter : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kSubmittedEmployeesLinkColumn; });
  // The hand only where the row has a link: a data row that is neither a reduction nor a revocation.
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    // The bound is the number of records, not of grid rows: an empty result still leaves a data
    // row in the grid with no record behind it.
    if (col == kSubmittedEmployeesLinkColumn && row >= 1 && row <= static_cast<int>(rows_.size()) &&
        HasTypes(rows_[static_cast<size_t>(row - 1)])) {
      cursor = vcl::crHandPoint;
    }
  };
  // Keeps the handler set by ApplyLinkColumnsLook and calls it first, so the red of a refused
  // result is added to the link look instead of replacing it. This must therefore come after that
  // call.
  const auto linkLook = grid_->OnGetCellColor;
  grid_->OnGetCellColor = [this, linkLook](vcl::TObject* sender, int row, int col, grid::TGridDrawState state,
                                           vcl::TBrush& brush, vcl::TFont& font) {
    if (linkLook) linkLook(sender, row, col, state, brush, font);
    if (row > 0 && col == kResultColumn && row <= static_cast<int>(rows_.size()) &&
        ResultRefused(rows_[static_cast<size_t>(row - 1)])) {
      font.SetColor(kRefusedColor);
    }
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) { hint = CellHint(col, row); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClicked(col, row); };
  // Puts the grid in its empty state until the first page arrives.
  ResetToHiddenDataRow(*grid_);
}

// Handles the first load; other messages go to the base class.
void TFrmZgjfdjjlzgmx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  common::TCommonUtils::Delay(100);
  auto funcs = common::GetIBaseFuncs();
  std::string id;
  funcs->GetParamValue(Params(), "id", id);
  funcs->GetParamValue(Params(), "zgswjgdm", office_);
  // Spaces are tolerated, so " 12 " gives 12; an empty or non-numeric id gives -1, whatever the
  // failed conversion left in id_.
  if (!rtl::TryStrToInt(rtl::Trim(id), id_)) id_ = -1;
  // The order matters: the reset clears the filters, the search then counts the whole submission,
  // and the record count is read last. Later searches do not come through here, so the three
  // counters keep the values from opening.
  btnResetClick(nullptr);
  btnSearchClick(nullptr);
  lblTotal->SetCaption(std::to_string(FRecordCount));
  lblSuccess->SetCaption(std::to_string(CountResults("1")));
  lblFail->SetCaption(std::to_string(CountResults("2")));
}

// Asks by submission and result code alone and ignores condition_, so the query panel does not
// influence the figure.
int32_t TFrmZgjfdjjlzgmx::CountResults(const char* cljg) const {
  return common::GetIZgjfdjMgr()->CountEmployeeResults({{"id", std::to_string(id_)}, {"cljg", cljg}});
}

// Clears the inputs but leaves condition_ as it is: paging and export follow the previous search
// until the next one.
void TFrmZgjfdjjlzgmx::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  cbbZjlx->SetItemIndex(0);
  cbbCzlx->SetItemIndex(0);
  cbbCljg->SetItemIndex(0);
  edtZjhm->SetText("");
  // The text must be emptied first, so that the placeholder is switched on an empty box.
  controls::SwitchPlaceholder(edtZjhm, kFuzzyNumberHint);
}

void TFrmZgjfdjjlzgmx::edtZjhmEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kFuzzyNumberHint); }
void TFrmZgjfdjjlzgmx::edtZjhmExit(vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kFuzzyNumberHint); }

// Builds the filter from the inputs, leaving out empty ones. With id 12 and the name " 张三 " as
// sole input, the result is {"id":"12","xm":"张三"}.
nlohmann::json TFrmZgjfdjjlzgmx::BuildCondition() const {
  nlohmann::json condition{{"id", std::to_string(id_)}};
  const auto put = [&](const char* key, const std::string& value) {
    if (!value.empty()) condition[key] = value;
  };
  put("xm", rtl::Trim(edtXm->Text()));
  put("zjlx", ChoiceCode(*cbbZjlx));
  const std::string number = rtl::Trim(edtZjhm->Text());
  // The placeholder is real text in the edit box, so it has to be told apart from a typed number,
  // or it would be searched for.
  put("zjhm", number == kFuzzyNumberHint ? std::string() : number);
  put("czlx", ChoiceCode(*cbbCzlx));
  put("cljg", ChoiceCode(*cbbCljg));
  return condition;
}

void TFrmZgjfdjjlzgmx::btnSearchClick(vcl::TObject*) {
  // Stored before anything is counted or shown, so the total, the pages and the export all rest on
  // one filter.
  condition_ = BuildCondition();
  const int32_t total = common::GetIZgjfdjMgr()->CountEmployeeResults(condition_);
  btnExport->SetEnabled(total > 0);
  ShowQueryTotal(*this, total);
}

// When the base class refuses the page, the grid and rows_ keep their previous contents.
bool TFrmZgjfdjjlzgmx::GotoPage(int32_t page) {
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  common::TWaitHint hint("正在加载，请稍候");
  nlohmann::json rows;
  common::GetIZgjfdjMgr()->QueryEmployeeResults(condition_, rows, page, FPageSize);
  // Read after the base call, which settles the current page. With first at 20, grid row 1 is
  // numbered 21.
  const int64_t first = FirstRowIndex(FCurPage);
  // rows_ is replaced together with the grid's contents, which the handlers' row - 1 lookup
  // depends on. While the cells are being filled rows_ is still the old page, so the callback must
  // use its row argument.
  rows_ = FillPageGrid(*grid_, std::move(rows), kHouseGridRowHeight, [&](const nlohmann::json& row, int r) {
    const bool reduction = RecordInt(row, "czlx", -1) == kEmployeeReduction;
    grid_->SetCells(0, r, std::to_string(first + r));
    grid_->SetCells(1, r, RecordText(row, "xm"));
    grid_->SetCells(2, r, CodeName(common::GetDictZjlx, RecordText(row, "zjlxDm")));
    grid_->SetCells(3, r, RecordText(row, "zjhm"));
    grid_->SetCells(4, r, CodeName(common::GetDictGjdq, RecordText(row, "sjgghdqDm")));
    grid_->SetCells(5, r, RecordText(row, "csrq"));
    grid_->SetCells(6, r, GenderName(RecordText(row, "xb")));
    // Stop date and reason are shown for reductions alone; for other kinds both cells stay blank
    // even if the record has values.
    grid_->SetCells(7, r, reduction ? RecordText(row, "tzrq") : "");
    grid_->SetCells(8, r, reduction ? CodeName(common::GetDictTzyy, RecordText(row, "tzyyDm")) : "");
    grid_->SetCells(9, r, PersonChangeKindName(RecordInt(row, "czlx", -1)));
    grid_->SetCells(kResultColumn, r, ResultCodeName(RecordText(row, "code")));
    grid_->SetCells(kSubmittedEmployeesLinkColumn, r, HasTypes(row) ? "查看" : "");
  });
  return true;
}

// Explains a refused result. Without a reason in sbyy the hint sends the user to the insurance
// details; other cells and results get an empty hint.
std::string TFrmZgjfdjjlzgmx::CellHint(int col, int row) const {
  if (col != kResultColumn || row < 1 || row > static_cast<int>(rows_.size())) return {};
  const nlohmann::json& record = rows_[static_cast<size_t>(row - 1)];
  if (!ResultRefused(record)) return {};
  const std::string reason = RecordText(record, "sbyy");
  return reason.empty() ? "失败原因请在险种明细中查看。" : reason;
}

void TFrmZgjfdjjlzgmx::CellClicked(int col, int row) {
  if (col != kSubmittedEmployeesLinkColumn || row < 1 || row > static_cast<int>(rows_.size())) return;
  const nlohmann::json& record = rows_[static_cast<size_t>(row - 1)];
  if (!HasTypes(record)) return;
  // A change with sfyxz "0" touched basic information alone, so there are no insurance results to
  // open and a message says so. Such a row still shows its link, as HasTypes looks at czlx alone.
  if (RecordInt(record, "czlx", -1) == kEmployeeChange && RecordText(record, "sfyxz") == "0") {
    common::GetIUIService()->ShowInfo("该职工只变更缴费登记基本信息，无险种明细处理结果。", 0);
    return;
  }
  auto funcs = common::GetIBaseFuncs();
  std::string params;
  // The whole record travels encoded in "item", next to this page's own function code as the
  // previous one.
  funcs->SetParamValue(params, "item", EncodeResultItem(record));
  funcs->SetParamValue(params, "PrevFuncCode", "M7300-01-14-02-01");
  common::GetIPlatformManager()->OpenFunction(nullptr, "M7300-01-14-02-02", params);
}

void TFrmZgjfdjjlzgmx::lblExpandClick(vcl::TObject*) {
  // expanded_ is shared with pnlHeadPaint, which draws the frame to match the panel's state.
  ToggleQueryPanel(expanded_, *pnlHead, *lblExpand, kSubmittedEmployeesQueryExpandedHeight,
                   kSubmittedEmployeesQueryCollapsedHeight);
}

void TFrmZgjfdjjlzgmx::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

void TFrmZgjfdjjlzgmx::FormDestroy(vcl::TObject*) {
  // The grid is missing if the form was never shown; then there are no widths to save.
  if (grid_) common::SaveGridColumnWidths(*grid_, kSubmittedEmployeesGridSection, kEmployeeTitles);
}

}  // namespace velquor
