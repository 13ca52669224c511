/*
 * Runs the list of declaration records from its filters to its pages. Query turns the filter boxes
 * into condition_, counts the matches and opens page 1; GotoPage then reuses that condition, so
 * edited filters have no effect until Query runs again. Synchronising and fetching feedback change
 * the stored records first and reload the list afterwards, with the view disabled during the
 * service work.
 */
#include "velquor/occupational_injury/zyshx_sb_jl_view.h"

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZyshxSbJl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "vcl/controls/label.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/header_expand.h"
#include "common/wait_hint.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/progress_display.h"
#include "velquor/occupational_injury/ptqy_declarations_accessor.h"
#include "velquor/occupational_injury/zyshx_feedback.h"
#include "velquor/widgets/select_sbrqqz_dialog.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Registers the view during static initialisation; the constant exists for that effect alone.
[[maybe_unused]] const bool zyshxSbJlViewRegistered = [] {
  RegisterViewClass(&TFrmZyshxSbJl::StaticClass(), ViewId(kZyshxSbJlMenuCode));
  return true;
}();

constexpr int32_t kSyncShare = 100;
// The status box's codes behind its entries ("请选择": all).
const char* const kInjuryStatusFilterCodes[] = {"", "0", "1", "2", "3", "4"};

}  // namespace

TFrmZyshxSbJl::TFrmZyshxSbJl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmZyshxSbJl(*this);
}

const TViewClass& TFrmZyshxSbJl::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZyshxSbJl>("TFrmZyshxSbJl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmZyshxSbJl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  // Empties the filters, so that the first query has no restriction.
  btnResetClick(this);
}

// Posting the message lets FormShow return before the first query starts; WndProc picks it up and
// runs Query.
void TFrmZyshxSbJl::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0); }

void TFrmZyshxSbJl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(30);
    RunGuarded("TFrmZyshxSbJl.WndProc", [this] {
      common::TWaitHint hint("正在加载，请稍候");
      Query();
    });
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TFrmZyshxSbJl::WhileDisabled(const std::function<void()>& action) {
  SetEnabled(false);
  struct EnableAgain {
    TFrmZyshxSbJl& view;
    ~EnableAgain() { view.SetEnabled(true); }
  } enableAgain{*this};
  action();
}

void TFrmZyshxSbJl::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxSbJl.btnSearchClick", [this] {
    const std::string start = dtSbrqq->Text(), end = dtSbrqz->Text();
    // The dates are compared as text, which gives the right order as long as both are written year
    // first with padded zeros: "2024-02-01" comes before "2024-10-01". If either end is empty
    // there is nothing to compare.
    if (!start.empty() && !end.empty() && end < start) {
      return common::GetIUIService()->ShowWarning("申报日期起不能大于申报日期止", 0);
    }
    Query();
  });
}

void TFrmZyshxSbJl::Query() {
  condition_ = nlohmann::json::object();
  const int status = cbbZt->ItemIndex();
  // Entry 0, or no selection (-1), sets no state filter. Entry 2 takes code "1" and sends it in
  // quotes as "'1'".
  if (status > 0 && status < static_cast<int>(std::size(kInjuryStatusFilterCodes))) {
    condition_["sbzt"] = std::string("'") + kInjuryStatusFilterCodes[status] + "'";
  }
  if (!dtSbrqq->Text().empty()) condition_["sbrqq"] = dtSbrqq->Text();
  if (!dtSbrqz->Text().empty()) condition_["sbrqz"] = dtSbrqz->Text();
  // The old rows and records go before the count is asked for, so a failure there does not leave
  // them under the new condition.
  ClearGrid();
  records_ = nlohmann::json::array();
  // A negative count is treated as no records.
  FRecordCount = std::max(0, GetPtqyDeclarations()->CountRecords(condition_));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  // Needs the new FRecordCount, and must run before a page is opened.
  CalcPageCount();
  if (FRecordCount > 0) GotoPage(1);
  else UpdatePageInfo();
}

void TFrmZyshxSbJl::btnResetClick(vcl::TObject*) {
  cbbZt->SetItemIndex(0);
  for (controls::TjwQuillonDateEdit* edit : {dtSbrqq, dtSbrqz}) {
    edit->SetDate(rtl::Now());
    // Query reads an empty text as no limit, so the text is cleared after SetDate has put in a
    // date.
    edit->SetText("");
  }
}

void TFrmZyshxSbJl::btnDownSbjlClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxSbJl.btnDownSbjlClick", [this] {
    std::string start, end;
    if (!SelectDeclarationDateRange(start, end)) return;
    int32_t received = 0;
    WhileDisabled([&] {
      ProgressDisplay progress("正在同步", kSyncShare);
      received = common::GetIPtqyIntf()->SyncSbjl(start, end, 0, 0, 0, 0);
    });
    // -1 is a failure and is reported; 0 means nothing was received and ends quietly; a positive
    // number goes on to the refresh.
    if (received == -1) return common::GetIUIService()->ShowWarning("同步失败：" + PtqyLastError(), 0);
    if (received <= 0) return;
    // Runs before Query, so that the reloaded list already shows the fetched outcomes.
    WhileDisabled([] { RefreshZyshxFeedback(); });
    Query();
  });
}

void TFrmZyshxSbJl::btnHqfkClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxSbJl.btnHqfkClick", [this] {
    WhileDisabled([] { RefreshZyshxFeedback(); });
    // Reloads the page in view under the same condition and count, or page 1 if none is current.
    if (FRecordCount > 0) GotoPage(FCurPage > 0 ? FCurPage : 1);
  });
}

void TFrmZyshxSbJl::FormDestroy(vcl::TObject*) { SaveGridWidths(); }

void TFrmZyshxSbJl::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*lblExpand, *pnlHead, 126, 55); }

void TFrmZyshxSbJl::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
