/*
 * Drives the result page of one wage declaration and leaves the row layout, the counts and the
 * workbook to a strategy. FormCreate reads the serial number from the parameters, finds the record
 * by it and picks the strategy from the record's mode, so these steps depend on one another in
 * that order. FormShow merely starts a timer, whose first tick loads totals, period and rows.
 * Query turns the filter boxes into condition_, which the strategy reads back through Condition().
 */
#include "velquor/wage/njfgz/njfgz_sbjlmx_view.h"

#include <exception>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "forms/frmNjfgz_sbjlmx_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/choice_combo.h"
#include "velquor/wage/declare_record_lookup.h"
#include "velquor/wage/njfgz_sbjlmx_proxy.h"
#include "velquor/wage/trimmed_paste.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/widgets/header_frame.h"
#include "win/path.h"

namespace velquor {

namespace {

// Runs during static initialization for its side effect, the registration; nothing reads the flag,
// hence maybe_unused.
[[maybe_unused]] const bool njfgzSbjlmxViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_sbjlmx::StaticClass(), ViewId(kNjfgzSbjlmxMenuCode));
  return true;
}();

// Shown in the box and also compared with in Query, so both uses must share this constant or the
// hint would be sent as an ID number filter.
constexpr char kIdNumberPlaceholder[] = "支持模糊查询";
constexpr char kDeclarationDetailBusyHint[] = "正在处理，请稍等";

}  // namespace

TfrmNjfgz_sbjlmx::TfrmNjfgz_sbjlmx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmNjfgz_sbjlmx(*this);
}

// Defined here because the header only forward-declares the strategy class, and unique_ptr needs
// the complete type to delete it.
TfrmNjfgz_sbjlmx::~TfrmNjfgz_sbjlmx() = default;

// The function-local static is built on the first call, so the registration above can use it
// during static initialization whatever the order of the source files.
const TViewClass& TfrmNjfgz_sbjlmx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgz_sbjlmx>("TfrmNjfgz_sbjlmx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmNjfgz_sbjlmx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  wages_ = common::GetInjfgzIntf();
  common::GetIBaseFuncs()->GetParamValue(Params(), "yblsh", yblsh_);
  // Gives Condition() an object to refer to before the first Query.
  wages_->NewQueryCondition(condition_);
  record_ = FindDeclareRecord(*wages_, yblsh_);
  strategy_ = TNjfgz_sbjlmxProxy::ForMode(*this, record_->GetDeclareMode());
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  FillChoiceCombo(*cbbZt, {{"1", "2"}, {"成功", "失败"}});
  edtZjhm->SetText(kIdNumberPlaceholder);
  edtZjhm->OnEnter = [this](vcl::TObject* s) { edtZjhmEnter(s); };
  edtZjhm->OnExit = [this](vcl::TObject* s) { edtZjhmExit(s); };
  PasteReplacesTextIn(*this);
  const int32_t type = record_->GetDeclareType();
  // Types 0 and 2 have one effective period for all their rows; for other types the label's panel
  // is hidden and ShowEffectivePeriod returns at once.
  singlePeriod_ = type == 0 || type == 2;
  pnlSxny->SetVisible(singlePeriod_);
}

void TfrmNjfgz_sbjlmx::FormShow(vcl::TObject*) { tmrInit->SetEnabled(true); }

// The strategy keeps a reference to this view, so it is released while the view's fields still
// exist.
void TfrmNjfgz_sbjlmx::FormDestroy(vcl::TObject*) { strategy_.reset(); }

void TfrmNjfgz_sbjlmx::tmrInitTimer(vcl::TObject*) {
  // Switched off first, so that the loading below runs once and not at each interval.
  tmrInit->SetEnabled(false);
  ShowTotals();
  ShowEffectivePeriod();
  Query();
}

void TfrmNjfgz_sbjlmx::ShowTotals() {
  common::TWaitHint hint(kDeclarationDetailBusyHint);
  const WageDetailTotals totals = strategy_->GetTotals();
  hint.Hide();
  lblTotal->SetCaption(std::to_string(totals.total));
  lblSuccess->SetCaption(std::to_string(totals.succeeded));
  lblFail->SetCaption(std::to_string(totals.failed));
  // With 5 rows, 5 accepted and 0 refused, the three failure labels are hidden and LayoutHint
  // lines up the remaining six.
  for (vcl::TLabel* label : {lblSuccessHead, lblSuccess, lblSuccessTail}) label->SetVisible(totals.succeeded >= 1);
  for (vcl::TLabel* label : {lblFailHead, lblFail, lblFailTail}) label->SetVisible(totals.failed >= 1);
  LayoutHint();
}

void TfrmNjfgz_sbjlmx::LayoutHint() {
  std::vector<vcl::TControl*> shown;
  for (vcl::TLabel* label : {lblTotalHead, lblTotal, lblTotalTail, lblSuccessHead, lblSuccess, lblSuccessTail,
                             lblFailHead, lblFail, lblFailTail}) {
    if (label->Visible()) shown.push_back(label);
  }
  LayoutControlsInRow(shown, 14, 0);
}

// One period for every row: fetched once and kept in the record; a failed fetch leaves the label blank.
void TfrmNjfgz_sbjlmx::ShowEffectivePeriod() {
  if (!singlePeriod_) return;
  std::string periods;
  record_->GetEffectivePeriods(periods);
  if (periods.empty()) {
    std::string recordYblsh;
    record_->GetYblsh(recordYblsh);
    if (!wages_->FetchRecordPeriods(recordYblsh, periods, HostProgressView().Get())) return;
    record_->SetEffectivePeriods(periods);
  }
  std::string text;
  wages_->FormatEffectivePeriods(periods, text);
  lblSxnyqz->SetCaption("生效年月起止：" + text);
  lblSxnyqz->SetBounds(20, 0, pnlGrid->Width(), pnlSxny->Height());
}

void TfrmNjfgz_sbjlmx::Query() {
  // A fresh condition keeps the filters of an earlier search from lingering. The old object is
  // replaced, so a strategy must ask Condition() again instead of keeping a reference.
  wages_->NewQueryCondition(condition_);
  condition_->SetYblsh(yblsh_);
  condition_->SetNameFilter(rtl::Trim(edtXm->Text()));
  // Index 0, where btnResetClick puts the box, counts as no filter.
  condition_->SetIdTypeFilter(cbbZjlx->ItemIndex() > 0 ? ChoiceCode(*cbbZjlx) : "");
  const std::string idNumber = rtl::Trim(edtZjhm->Text());
  condition_->SetIdNumberFilter(idNumber == kIdNumberPlaceholder ? "" : idNumber);
  // Choosing 失败 gives 2. Index 0 or a code that is not a number leaves -1, which is set again
  // below in case the failed parse wrote to state.
  int32_t state = -1;
  if (cbbZt->ItemIndex() > 0 && !rtl::TryStrToInt(ChoiceCode(*cbbZt), state)) state = -1;
  condition_->SetStateFilter(state);
  condition_->SetPageNo(FCurPage < 1 ? 1 : FCurPage);
  condition_->SetPageSize(FPageSize);
  // A negative count is taken as 0. The count must be stored before CalcPageCount, and the pages
  // must be known before GotoPage.
  FRecordCount = std::max(0, strategy_->CountRows());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

bool TfrmNjfgz_sbjlmx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  strategy_->ShowPage(page);
  return true;
}

// The new size reaches the condition through Query, so the rows are counted again and the display
// returns to page 1.
void TfrmNjfgz_sbjlmx::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  Query();
}

void TfrmNjfgz_sbjlmx::btnSearchClick(vcl::TObject*) { Query(); }

// Changes the boxes alone; the rows shown wait for the next Query.
void TfrmNjfgz_sbjlmx::btnResetClick(vcl::TObject*) {
  cbbZt->SetItemIndex(0);
  cbbZjlx->SetItemIndex(0);
  edtXm->SetText("");
  edtZjhm->SetText(kIdNumberPlaceholder);
}

void TfrmNjfgz_sbjlmx::edtZjhmEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kIdNumberPlaceholder); }

void TfrmNjfgz_sbjlmx::edtZjhmExit(vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kIdNumberPlaceholder); }

// The chosen file is made from the template and never replaces an existing one.
void TfrmNjfgz_sbjlmx::btnExportClick(vcl::TObject*) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  // A time of 14:07:09 ends the suggested name in 140709.xlsx. An empty result ends the export
  // without a message.
  const std::string file = ChooseXlsxTarget(
      rtl::Format("缴费工资申报明细%s.xlsx", {rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())}));
  if (file.empty()) return;
  if (win::FileExists(file)) {
    ui->ShowInfo(rtl::Format("[%s]已经存在，请选择其他文件名。", {file}), 0);
    return;
  }
  bool copied = false;
  try {
    copied = common::CopyToNewFile(strategy_->GetTemplatePath(), file);
  } catch (const std::exception&) {
    // A copy that throws counts as a failed one, so ExportTo is skipped and the user gets the
    // failure message.
    copied = false;
  }
  // A missing template, or a file that appeared meanwhile, is not written into.
  const bool exported = copied && strategy_->ExportTo(file);
  ui->ShowInfo(exported ? "导出成功。" : "导出失败。", 0);
}

void TfrmNjfgz_sbjlmx::lblExpandClick(vcl::TObject*) {
  // The returned state is kept because pnlTopPaint draws the frame from it.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {100, 50});
}

void TfrmNjfgz_sbjlmx::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
