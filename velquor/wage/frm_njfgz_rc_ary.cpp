/*
 * Runs a paged grid of wage rows that can be edited in place. FormShow obtains the service, builds
 * the grid and the toolbar and arms a timer whose single tick calls Start. LoadStagedPage makes
 * the condition and the count, and GotoPage fetches and shows a page with them. pageRows_ links
 * the grid to the service: an accepted cell edit changes the item behind the grid row and passes
 * that item on for updating. Ticks in the grid decide whether the three row buttons are enabled.
 */
#include "velquor/wage/frm_njfgz_rc_ary.h"

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/choice_combo.h"
#include "velquor/employee/code_lists.h"
#include "velquor/employee/pop_group_tree.h"
#include "velquor/wage/staged_page_query.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_month_check.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

// The lambda runs during static initialisation for its side effect, the registration under the
// view id; the bool merely gives the call something to initialise.
[[maybe_unused]] const bool registered = [] {
  RegisterViewClass(&TfrmNjfgz_rc_ary::StaticClass(), ViewId(kNjfgzRcAryMenuCode));
  return true;
}();

constexpr char kGridSection[] = "TfrmNjfgz_rc_ary";
const common::TGridTitle kTitles[] = {{40, ""},
                                      {100, "姓名"},
                                      {150, "证件类型"},
                                      {200, "证件号码"},
                                      {200, "分组"},
                                      {140, "原缴费工资（元）"},
                                      {140, "新缴费工资（元）"},
                                      {100, "生效年月起"},
                                      {100, "生效年月止"}};
// Grid column numbers, that is, positions in kTitles with the blank first column as 0. Moving a
// title means changing these as well.
constexpr int kWageColumn = 6, kMonthFromColumn = 7, kMonthToColumn = 8;
constexpr int kExpandedTop = 130;
constexpr int kCollapsedTop = 50;

// Turns a getter that fills an out parameter into an expression, so that PersonRowTexts can be one
// initialiser list.
std::string ItemText(host::Injfgz_ryItem& row, void (host::Injfgz_ryItem::*getter)(std::string&)) {
  std::string text;
  (row.*getter)(text);
  return text;
}

// Eight texts for nine titles: the blank first column is left out, so item 5 here, the new wage,
// lands in grid column 6. The order has to follow kTitles.
std::vector<std::string> PersonRowTexts(host::Injfgz_ryItem& row) {
  return {ItemText(row, &host::Injfgz_ryItem::GetName),
          CodeName(common::GetDictZjlx, ItemText(row, &host::Injfgz_ryItem::GetIdTypeCode)),
          ItemText(row, &host::Injfgz_ryItem::GetIdNumber),
          ItemText(row, &host::Injfgz_ryItem::GetGroupName),
          OldWageText(row.GetOldWage()),
          NewWageText(row.GetNewWage()),
          ItemText(row, &host::Injfgz_ryItem::GetMonthFrom),
          ItemText(row, &host::Injfgz_ryItem::GetMonthTo)};
}

}  // namespace

TfrmNjfgz_rc_ary::TfrmNjfgz_rc_ary(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  BindMember("pnlTop", pnlTop);
  BindMember("btnSubmit", btnSubmit);
  BindMember("btnExportCbzg", btnExportCbzg);
  BindMember("btnDelete", btnDelete);
  BindMember("btnBatchUpdate", btnBatchUpdate);
  BindMember("btnSearchAdd", btnSearchAdd);
  BindMember("btnReset", btnReset);
  BindMember("shpSplit", shpSplit);
  BindMember("lblExpand", lblExpand);
  BindMember("lblGroup", lblGroup);
  BindMember("pnlMode", pnlMode);
  BindMember("rbAry", rbAry);
  BindMember("rbAxz", rbAxz);
  BindMember("edtXm", edtXm);
  BindMember("cbbZjlx", cbbZjlx);
  BindMember("edtZjhm", edtZjhm);
  BindMember("pnlHint", pnlHint);
  BindMember("pnlGrid", pnlGrid);
  BindMember("tmrInit", tmrInit);
  RegisterHandler("FormShow", &TfrmNjfgz_rc_ary::FormShow);
  RegisterHandler("FormDestroy", &TfrmNjfgz_rc_ary::FormDestroy);
  RegisterHandler("tmrInitTimer", &TfrmNjfgz_rc_ary::tmrInitTimer);
  RegisterHandler("btnSubmitClick", &TfrmNjfgz_rc_ary::btnSubmitClick);
  RegisterHandler("btnDeleteClick", &TfrmNjfgz_rc_ary::btnDeleteClick);
  RegisterHandler("btnBatchUpdateClick", &TfrmNjfgz_rc_ary::btnBatchUpdateClick);
  RegisterHandler("btnSearchAddClick", &TfrmNjfgz_rc_ary::btnSearchAddClick);
  RegisterHandler("btnResetClick", &TfrmNjfgz_rc_ary::btnResetClick);
  RegisterHandler("btnExportCbzgClick", &TfrmNjfgz_rc_ary::btnExportCbzgClick);
  RegisterHandler("lblExpandClick", &TfrmNjfgz_rc_ary::lblExpandClick);
  RegisterHandler("pnlTopPaint", &TfrmNjfgz_rc_ary::pnlTopPaint);
  RegisterHandler("rbAxzMouseDown", &TfrmNjfgz_rc_ary::rbAxzMouseDown);
}

// The grid is made with new in FormShow and belongs to this view. If FormShow never ran it is
// null, and delete does nothing.
TfrmNjfgz_rc_ary::~TfrmNjfgz_rc_ary() { delete grid_; }

const TViewClass& TfrmNjfgz_rc_ary::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgz_rc_ary>("TfrmNjfgz_rc_ary", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmNjfgz_rc_ary::FormShow(vcl::TObject*) {
  std::string noHint;
  common::GetIBaseFuncs()->GetParamValue(Params(), "nohint", noHint);
  // Just the value 1 sets the flag; an empty text leaves it false.
  noHint_ = rtl::SameText(noHint, "1");
  wages_ = common::GetInjfgz_rc_aryIntf();
  // The service itself creates both lists, so it has to be obtained first.
  wages_->NewPersonItems(pageRows_);
  wages_->NewPersonItems(errorRows_);
  // The three columns listed are the ones CellEdited knows how to handle.
  grid_ = new TWagePersonGrid(this, pnlGrid, kGridSection, kTitles, {kWageColumn, kMonthFromColumn, kMonthToColumn});
  grid_->OnCellEdit = [this](int col, int row, std::string& text) { return CellEdited(col, row, text); };
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  FillIdTypes();
  pick_.Attach({edtXm, edtZjhm, cbbZjlx}, [this](rtl::ComPtr<host::Injfgz_ryItems>& results,
                                                 const WagePersonQuery& query) {
    return SearchWagePersons(*wages_, results, query);
  });
  BuildToolbar();
  // Start runs from a timer tick about 100 ms later, once FormShow has returned, and not inside
  // the show event.
  tmrInit->SetInterval(100);
  tmrInit->SetEnabled(true);
}

void TfrmNjfgz_rc_ary::FormDestroy(vcl::TObject*) {
  // Null when the view is destroyed without having been shown.
  if (grid_ != nullptr) grid_->SaveColumnWidths();
}

void TfrmNjfgz_rc_ary::FillIdTypes() {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
}

// Creates the two menus and the group tree in code, then lines up the visible controls. It reads
// positions of bound controls, so those must already be in place.
void TfrmNjfgz_rc_ary::BuildToolbar() {
  ppAdd_ = MakeWagePopMenu(this, pnlTop,
                           {"ppAdd", "添加",
                            {{"add_single", "单个录入"},
                             {"import", "外部文件导入"},
                             {"download_template", "导入模板下载"},
                             {"batch_add", "批量添加职工"}}},
                           [this](const std::string& entry) { AddMenuSelected(entry); });
  ppExport_ = MakeWagePopMenu(this, pnlTop, {"ppExport", "导出", {{"select_item", "选中数据"}, {"all_item", "全部数据"}}},
                              [this](const std::string& entry) { ExportMenuSelected(entry); });
  pnlMode->SetVisible(CurrentAreaCode() != "32");
  // Created with this view as its owner, which frees it along with the view's other components;
  // grid_ in contrast is deleted by hand.
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlTop);
  groupTree_->SetBounds(edtXm->Left(), lblGroup->Top() - 2, 200, groupTree_->Height());
  // x is the left edge for the next control. With widths of 80 and 100 the first two stand at 14
  // and 104 and the third at 214. A hidden control is skipped and leaves no gap.
  int x = 14;
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{btnSubmit, btnExportCbzg, ppAdd_, ppExport_,
                                                                      btnDelete, btnBatchUpdate}) {
    if (!control->Visible()) continue;
    control->SetLeft(x);
    x += control->Width() + 10;
  }
  // Each of these three is placed from the one before it, so their order matters.
  shpSplit->SetLeft(x);
  lblExpand->SetLeft(shpSplit->Left() + 32);
  pnlMode->SetLeft(lblExpand->Left() + lblExpand->Width() + 30);
  pnlTop->SetHeight(kExpandedTop);
  SetRowActionsEnabled(false);
}

void TfrmNjfgz_rc_ary::SetRowActionsEnabled(bool enabled) {
  btnSubmit->SetEnabled(enabled);
  btnDelete->SetEnabled(enabled);
  btnBatchUpdate->SetEnabled(enabled);
}

void TfrmNjfgz_rc_ary::tmrInitTimer(vcl::TObject*) {
  // Switched off before Start, so that a dialog pumping messages in there cannot let a second tick
  // start it again.
  tmrInit->SetEnabled(false);
  Start();
}

void TfrmNjfgz_rc_ary::LoadStagedPage() {
  // Comes first because the count below and GotoPage both work with condition_.
  NewStagedPageQuery(*wages_, condition_, FCurPage, FPageSize, pick_.PickedId(), groupTree_->SelectedGroup());
  // A negative count from the service is taken as 0, so neither the caption nor the page count is
  // built on it.
  FRecordCount = std::max(0, wages_->CountStagedRows(condition_.Get()));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  GotoPage(1);
}

// The base class moves the pager first; then the page is queried into pageRows_ and shown. The
// result tells whether the query succeeded.
bool TfrmNjfgz_rc_ary::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // There is no condition before the first LoadStagedPage, hence nothing to ask the service for.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  const bool queried = wages_->QueryStagedRows(condition_.Get(), pageRows_, HostProgress().Get());
  grid_->Show(pageRows_.Get(), PersonRowTexts);
  // Earlier ticks belonged to the rows just replaced, so the row buttons wait for a new tick.
  SetRowActionsEnabled(false);
  return queried;
}

// Another page size changes the number of pages, so the query is made afresh and the view returns
// to page 1.
void TfrmNjfgz_rc_ary::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  LoadStagedPage();
}

// Grid row 1 is item 0. The header row 0, and any row before the first query has filled the list,
// give a null pointer that callers must test.
rtl::ComPtr<host::Injfgz_ryItem> TfrmNjfgz_rc_ary::PageRow(int row) const {
  rtl::ComPtr<host::Injfgz_ryItem> item;
  if (pageRows_ && row >= 1) pageRows_->GetItem(row - 1, item);
  return item;
}

// The text goes both ways: a handler may replace what was typed with what the cell should show.
// False means that the row's wage and months were left as they were.
bool TfrmNjfgz_rc_ary::CellEdited(int col, int row, std::string& text) {
  rtl::ComPtr<host::Injfgz_ryItem> item = PageRow(row);
  if (!item) return false;
  if (col == kWageColumn) return WageEdited(*item, text);
  if (col == kMonthFromColumn || col == kMonthToColumn) return MonthEdited(*item, col == kMonthFromColumn, text);
  return false;
}

bool TfrmNjfgz_rc_ary::WageEdited(host::Injfgz_ryItem& row, std::string& text) {
  double amount = kNoWage;
  // An unreadable wage is not refused but stored as kNoWage. The second assignment matters if the
  // parser wrote to amount before failing.
  if (!wages_->ParseWageAmount(text, amount)) amount = kNoWage;
  row.SetNewWage(amount);
  // The cell shows the stored amount in its standard format and not the characters typed.
  text = NewWageText(amount);
  wages_->UpdateStagedRow(&row);
  return true;
}

bool TfrmNjfgz_rc_ary::MonthEdited(host::Injfgz_ryItem& row, bool firstMonth, std::string& text) {
  std::string old;
  firstMonth ? row.GetMonthFrom(old) : row.GetMonthTo(old);
  // An emptied month keeps the old one.
  if (text.empty() || text == old) {
    // An unchanged or emptied cell ends here with success, costing neither a month check nor a
    // service update.
    text = old;
    return true;
  }
  std::string personId;
  row.GetPersonId(personId);
  // Checked before the setters, so a refused month reaches neither the row nor the service.
  if (!CheckWageMonth(*wages_, {text, personId, firstMonth})) return false;
  NoticeBackPay(text);
  firstMonth ? row.SetMonthFrom(text) : row.SetMonthTo(text);
  wages_->UpdateStagedRow(&row);
  return true;
}

void TfrmNjfgz_rc_ary::btnSearchAddClick(vcl::TObject*) {
  // QueryOrStage gets both possible actions: the first reloads the list, the second stages the
  // person picked. The number handed back is that of the rows on the loaded page, not the total in
  // FRecordCount.
  pick_.QueryOrStage(
      [this] {
        LoadStagedPage();
        return pageRows_ ? pageRows_->GetCount() : 0;
      },
      [this](host::Injfgz_ryItem& picked) { StagePickedRow(*wages_, picked); });
}

// Clears the search inputs without starting a query, so the grid keeps its rows until the next
// search.
void TfrmNjfgz_rc_ary::btnResetClick(vcl::TObject*) {
  pick_.Reset();
  groupTree_->ClearSelection();
}

void TfrmNjfgz_rc_ary::lblExpandClick(vcl::TObject*) {
  // The returned state is kept because pnlTopPaint draws the frame by it.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {kExpandedTop, kCollapsedTop});
}

void TfrmNjfgz_rc_ary::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
