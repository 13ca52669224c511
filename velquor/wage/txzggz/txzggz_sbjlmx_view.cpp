/*
 * Lists the wage lines of one submitted declaration page by page and exports the page on screen.
 * FormCreate reads the serial number from the view parameters, shows the record's period and
 * builds the grid; FormShow then starts a timer whose tick runs the first Query. Query turns the
 * filter inputs into condition_, counts the matches and hands over to GotoPage, which reuses that
 * condition to fetch one page into pageRows_. The grid and the export both work from pageRows_, so
 * they agree on what is shown. Changed inputs take effect at the next Query, not while paging.
 */
#include "velquor/wage/txzggz/txzggz_sbjlmx_view.h"

#include <algorithm>

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "forms/frmTxzggz_sbjlmx_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/choice_combo.h"
#include "velquor/wage/declare_record_lookup.h"
#include "velquor/wage/txzggz/retiree_wage_accessor.h"
#include "velquor/wage/txzggz/retiree_wage_files.h"
#include "velquor/wage/txzggz/retiree_wage_rows.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_list_grid.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

// Runs during static initialization, before a view can be opened by its id. The lambda returns a
// value just so that it can initialize a constant, which nothing reads.
[[maybe_unused]] const bool txzggzSbjlmxViewRegistered = [] {
  RegisterViewClass(&TfrmTxzggz_sbjlmx::StaticClass(), ViewId(kTxzggzSbjlmxMenuCode));
  return true;
}();

constexpr char kSbjlmxSection[] = "TfrmTxzggz_sbjlmx";
const common::TGridTitle kSbjlmxTitles[] = {{100, "姓名"},     {150, "证件类型"}, {200, "证件号码"},
                                            {200, "社办经办机构"}, {160, "单位编号"}, {160, "人员编号"},
                                            {160, "险种类型"}, {120, "缴费工资"}};
// This is put into the edit as real text, so Query has to compare against it or it would be
// searched for as a document number.
constexpr char kSbjlmxPlaceholder[] = "支持模糊查询";

}  // namespace

TfrmTxzggz_sbjlmx::TfrmTxzggz_sbjlmx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmTxzggz_sbjlmx(*this);
}

const TViewClass& TfrmTxzggz_sbjlmx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmTxzggz_sbjlmx>("TfrmTxzggz_sbjlmx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmTxzggz_sbjlmx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  records_ = common::GetInjfgzIntf();
  wages_ = GetIhntxzggzIntf();
  wages_->NewItems(pageRows_);
  common::GetIBaseFuncs()->GetParamValue(Params(), "yblsh", yblsh_);
  // The lookup needs yblsh_, and the period calls below dereference record_, so the three steps
  // have to stay in this order.
  record_ = FindDeclareRecord(*records_, yblsh_);
  // Only the period data the record holds; nothing is fetched.
  std::string periods, text;
  record_->GetEffectivePeriods(periods);
  records_->FormatEffectivePeriods(periods, text);
  lblSxnyqz->SetCaption("生效年月起止：" + text);
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  AdjustComboDropWidth(*cbbZjlx);
  edtZjhm->SetText(kSbjlmxPlaceholder);
  edtZjhm->OnEnter = [this](vcl::TObject* s) { edtZjhmEnter(s); };
  edtZjhm->OnExit = [this](vcl::TObject* s) { edtZjhmExit(s); };
  grid_ = CreateWageListGrid(this, pnlGrid, kSbjlmxSection, kSbjlmxTitles);
}

// The first query waits for a timer tick, so showing the view is not held up by the service calls.
void TfrmTxzggz_sbjlmx::FormShow(vcl::TObject*) { tmrInit->SetEnabled(true); }

void TfrmTxzggz_sbjlmx::FormDestroy(vcl::TObject*) {
  // grid_ is created at the very end of FormCreate and stays null if that was not reached.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kSbjlmxSection, kSbjlmxTitles);
}

void TfrmTxzggz_sbjlmx::tmrInitTimer(vcl::TObject*) {
  // Switched off before the query, so a slow query cannot be started again by the next tick and
  // the first load happens once.
  tmrInit->SetEnabled(false);
  Query();
}

void TfrmTxzggz_sbjlmx::Query() {
  // A new condition replaces the old one, so a filter that was emptied since the last search does
  // not linger.
  wages_->NewQueryCondition(condition_);
  condition_->SetSerialFilter(yblsh_);
  condition_->SetNameFilter(rtl::Trim(edtXm->Text()));
  // Entry 0 and "nothing chosen" (-1) both send an empty filter; a later entry sends its code.
  condition_->SetIdTypeFilter(cbbZjlx->ItemIndex() > 0 ? ChoiceCode(*cbbZjlx) : "");
  const std::string idNumber = rtl::Trim(edtZjhm->Text());
  // An untouched edit still holds the placeholder, which counts as no filter.
  condition_->SetIdNumberFilter(idNumber == kSbjlmxPlaceholder ? "" : idNumber);
  condition_->SetPageNo(FCurPage < 1 ? 1 : FCurPage);
  condition_->SetPageSize(FPageSize);
  // A negative count is taken as none: -1 from the service shows as 0 records.
  FRecordCount = std::max(0, wages_->CountDeclaredRows(condition_.Get()));
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  // The page number set above serves the count; the list itself starts again at page 1 after each
  // query.
  GotoPage(1);
}

bool TfrmTxzggz_sbjlmx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // There is no condition until the first Query, so a page change before that moves the pager but
  // asks the service nothing.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  const bool queried = wages_->QueryDeclaredRows(pageRows_, condition_.Get(), HostProgressView().Get());
  // A query may leave the list null. An empty list takes its place, so the grid is cleared instead
  // of keeping the previous page; the failure is still reported through the return value.
  if (!pageRows_) wages_->NewItems(pageRows_);
  FillWageListGrid(*grid_, RetireeListTexts(pageRows_.Get()));
  return queried;
}

void TfrmTxzggz_sbjlmx::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  // Another page size changes which rows belong to a page, so the condition is rebuilt with the
  // new FPageSize and the view returns to page 1.
  Query();
}

void TfrmTxzggz_sbjlmx::btnSearchClick(vcl::TObject*) { Query(); }

// Resets the inputs alone; the rows and condition_ stay as they are until the next search.
void TfrmTxzggz_sbjlmx::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  cbbZjlx->SetItemIndex(0);
  edtZjhm->SetText(kSbjlmxPlaceholder);
}

void TfrmTxzggz_sbjlmx::edtZjhmEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kSbjlmxPlaceholder); }

void TfrmTxzggz_sbjlmx::edtZjhmExit(vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kSbjlmxPlaceholder); }

// The rows of the page on screen; an existing file is never written into.
void TfrmTxzggz_sbjlmx::btnExportClick(vcl::TObject*) {
  if (!pageRows_ || pageRows_->GetCount() == 0) {
    common::Inform("没有数据可以导出");
    return;
  }
  std::string failure;
  // ExportRetireeRows gives the reason in failure. For an existing file that text is shown as it
  // is, the two failures get a prefix, and a cancelled export stays silent.
  switch (ExportRetireeRows(*wages_, *pageRows_, failure)) {
    case RetireeExport::kDone:
      common::Inform("导出成功");
      break;
    case RetireeExport::kCancelled:
      break;
    case RetireeExport::kExists:
      common::Inform(failure);
      break;
    case RetireeExport::kCopyFailed:
      common::Inform("导出失败：" + failure);
      break;
    case RetireeExport::kFailed:
      common::Inform("导出失败 " + failure);
      break;
  }
}

void TfrmTxzggz_sbjlmx::lblExpandClick(vcl::TObject*) {
  // The toggle returns the new state, which must be stored because pnlTopPaint draws the frame
  // from it.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {100, 50});
}

void TfrmTxzggz_sbjlmx::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
