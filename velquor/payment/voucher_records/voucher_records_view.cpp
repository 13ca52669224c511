/*
 * Loads the vouchers and drives the view around them. FormShow posts kVoucherReload and WndProc
 * answers it with Reload, which first syncs the payment states if the area's setting asks for it
 * and then runs Query. Query builds condition_ from the date edits, counts the matches and goes to
 * page 1; GotoPage loads that page into page_ and has the grid filled from it. A search first
 * fetches and saves the records of a fee period, then sends the same message, so both ways end in
 * one reload path.
 */
#include "velquor/payment/voucher_records/voucher_records_view.h"

#include "common/common_utils.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmBankPayment_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/disabled_view_scope.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/debit_state.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The lambda runs during static initialisation, so the view class is registered without a call
// from elsewhere. The variable exists only for that side effect.
[[maybe_unused]] const bool voucherRecordsViewRegistered = [] {
  RegisterViewClass(&TFrmBankPayment::StaticClass(), ViewId(kVoucherRecordsMenuCode));
  return true;
}();

// Also serves as the mark of the expanded state: pnlHeadPaint compares the panel's height with it.
constexpr int kVoucherQueryHeaderHeight = 126;
constexpr uint32_t kReloadWait = 100;
// Vouchers whose payment may still change: unpaid, in process, partly paid, locked, unknown.
constexpr int32_t kVoucherKind = 3;
const nlohmann::json kOpenStates = nlohmann::json::array({0, 1, 2, 5, 7, 6});

// The first day of the "yyyy-mm" month text.
std::string MonthStartDay(const std::string& month) { return month + "-01"; }

// The last day of the "yyyy-mm" month text.
std::string MonthEndDay(const std::string& month) {
  // Copy counts from 1, so "2024-02" gives year 2024 and month 2, and the result is "2024-02-29".
  // Text that is no number turns into 0, TryEncodeDate refuses it and the input comes back
  // unchanged.
  const int year = rtl::StrToIntDef(rtl::Copy(month, 1, 4), 0);
  const int number = rtl::StrToIntDef(rtl::Copy(month, 6, 2), 0);
  rtl::TDateTime first = 0;
  if (!rtl::TryEncodeDate(year, number, 1, first)) return month;
  return rtl::FormatDateTime("yyyy-mm-dd", rtl::EndOfTheMonth(first));
}

}  // namespace

TFrmBankPayment::TFrmBankPayment(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmBankPayment(*this);
}

const TViewClass& TFrmBankPayment::StaticClass() {
  static const auto cls = MakeViewClass<TFrmBankPayment>("TFrmBankPayment", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmBankPayment::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // Both flags must be known before CreateGrid below, which decides from them whether the payment
  // state column is visible.
  onlineVoucher_ = rtl::SameText(AreaDifferValue("sdmsylzf"), "Y");
  stateSync_ = rtl::SameText(AreaDifferValue("sfktKkjgCx"), "Y");
  for (controls::TjwQuillonDateEdit* edit : {dtKjrqq, dtKjrqz, dtFkssqq, dtFkssqz}) {
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  }
  CreateGrid();
  btnResetClick(nullptr);
}

// Posted rather than called, so showing the form can finish first and the reload runs later from
// the message loop.
void TFrmBankPayment::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kVoucherReload, 0, 0); }

// Clears only the edits. The rows on screen and condition_ stay as they are until the next Query.
void TFrmBankPayment::btnResetClick(vcl::TObject*) {
  for (controls::TjwQuillonDateEdit* edit : {dtKjrqq, dtKjrqz, dtFkssqq, dtFkssqz}) edit->SetText("");
}

void TFrmBankPayment::WndProc(vcl::TMessage& message) {
  // The message is fully handled here and not passed to the base class; other messages go on to
  // it.
  if (message.Msg == kVoucherReload) {
    Reload();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

// The hint and the disabled scope live until the method ends, so they cover the sync as well as
// the query.
void TFrmBankPayment::Reload() {
  common::TCommonUtils::Delay(kReloadWait);
  common::TWaitHint hint("数据查询中");
  DisabledViewScope disabled(*this);
  if (stateSync_) {
    // A sync that throws is only logged: the list still loads, with the payment states as they are
    // stored.
    try {
      SyncPaymentStates();
    } catch (const std::exception& e) {
      common::LogError(std::string("银行端缴费凭证查询缴费状态异常：") + e.what());
    }
  }
  Query();
}

// Collects the vouchers in kOpenStates, asks the service about them in one call and writes each
// usable reply back by its "dzsphm". With nothing open the service is not called.
void TFrmBankPayment::SyncPaymentStates() {
  auto manager = common::GetIPaymentMgr();
  nlohmann::json vouchers = nlohmann::json::array();
  if (!manager->ListYhdjkpzByJkzt(kVoucherKind, kOpenStates, vouchers) || !vouchers.is_array() || vouchers.empty()) {
    return;
  }
  nlohmann::json replies = nlohmann::json::array();
  common::GetISbfjnService()->synSdqfxxJs_multi(common::GetIKjywrInfo()->GetDjxh(), vouchers, replies);
  if (!replies.is_array()) return;
  for (const auto& reply : replies) {
    // A reply with another code than "000", or with a debit code that maps to a negative state, is
    // skipped, and the voucher keeps its stored state.
    if (rtl::JsonMemberText(reply, "reCode") != "000") continue;
    const int32_t state = PaymentStateOfDebitCode(rtl::JsonMemberText(reply, "kkztDm"));
    if (state < 0) continue;
    manager->SetYhdjkpzKkzt(rtl::JsonMemberText(reply, "dzsphm"), rtl::JsonMemberText(reply, "reCode") + rtl::JsonMemberText(reply, "reMsg"),
                            state);
  }
}

// An empty edit adds no key to condition_. The fee months are widened to whole days: 2024-01 to
// 2024-02 becomes "2024-01-01" to "2024-02-29".
bool TFrmBankPayment::BuildCondition() {
  condition_ = nlohmann::json::object();
  const std::string kjrqq = dtKjrqq->Text();
  const std::string kjrqz = dtKjrqz->Text();
  const std::string fkssqq = dtFkssqq->Text();
  const std::string fkssqz = dtFkssqz->Text();
  if (!kjrqq.empty()) condition_["dyrqq"] = kjrqq;
  if (!kjrqz.empty()) condition_["dyrqz"] = kjrqz;
  if (!fkssqq.empty()) condition_["fkssqq"] = MonthStartDay(fkssqq);
  if (!fkssqz.empty()) condition_["fkssqz"] = MonthEndDay(fkssqz);
  // The dates are compared as text, which gives the right order only for year-first, zero-padded
  // values: "2024-09" sorts before "2024-10", but "2024-9" would not.
  if (!kjrqq.empty() && !kjrqz.empty() && kjrqz < kjrqq) {
    common::Warn("开具日期起不能大于开具日期止。");
    return false;
  }
  if (!fkssqq.empty() && !fkssqz.empty() && fkssqz < fkssqq) {
    common::Warn("费款所属期起不能大于费款所属期止。");
    return false;
  }
  return true;
}

// The order matters: the count has to be in FRecordCount before CalcPageCount, and the page is
// loaded last. Count and load use the same condition_, so they speak of the same set of vouchers.
void TFrmBankPayment::Query() {
  if (!BuildCondition()) return;
  FRecordCount = common::GetIPaymentMgr()->CountYhdjkpz(condition_);
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

// The base call comes first because the load below uses FCurPage, not the argument. The old rows
// are dropped before loading, so a failed load shows an empty grid instead of the previous page;
// the method returns true even then.
bool TFrmBankPayment::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  page_ = nlohmann::json::array();
  grid_->SetRowCount(1);
  nlohmann::json rows = nlohmann::json::array();
  // Only an array is taken into page_; FillGrid and the cell handlers index it by position and
  // rely on that.
  if (common::GetIPaymentMgr()->LoadYhdjkpzPage(condition_, rows, FCurPage, FPageSize) && rows.is_array()) {
    page_ = std::move(rows);
  }
  FillGrid();
  return true;
}

// Both fee months are required here, unlike in BuildCondition, because they bound the period that
// is fetched and saved.
void TFrmBankPayment::btnSearchClick(vcl::TObject*) {
  const std::string from = dtFkssqq->Text();
  const std::string to = dtFkssqz->Text();
  if (from.empty() || to.empty()) return common::Warn("费款所属期起/止未填写");
  if (to < from) return common::Warn("费款所属期起不能大于费款所属期止。");
  // The failure text is collected inside the block and shown after it, so the progress display is
  // gone before the warning appears.
  std::string failure;
  {
    ProgressDisplay progress("正在同步，请稍候", 100);
    auto service = common::GetISbfjnService();
    nlohmann::json records = nlohmann::json::array();
    if (!service->synJfmxCx(common::GetIKjywrInfo()->GetDjxh(), MonthStartDay(from), MonthEndDay(to), "", "",
                            nlohmann::json::array({"51", "73"}), records, progress.View(), 80)) {
      failure = "同步失败：" + service->GetErrorMsg();
    } else if (records.is_array() && !records.empty() &&
               !common::GetIPaymentMgr()->SaveJfmx(records, MonthStartDay(from), MonthEndDay(to))) {
      std::string error;
      common::GetIPaymentMgr()->GetErrorText(error);
      failure = "保存失败：" + error;
    }
  }
  if (!failure.empty()) return common::Warn(failure);
  // SendMessage returns only after Reload has run, so the next line tests the new page_. With a
  // posted message it would still see the old one.
  win::SendMessage(Handle(), kVoucherReload, 0, 0);
  if (page_.empty()) common::GetIUIService()->ShowInfo("未查询到缴费凭证打印记录", 0);
}

// An error while saving the widths is logged here so that it does not disturb closing the form.
// grid_ is null if creation never reached CreateGrid.
void TFrmBankPayment::FormDestroy(vcl::TObject*) {
  try {
    if (grid_ != nullptr) SaveColumnWidths();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmBankPayment.FormDestroy]") + e.what());
  }
}

void TFrmBankPayment::lblExpandClick(vcl::TObject*) {
  // Tag 0 means collapsed and 1 expanded; the caption names what the next click will do.
  const bool expand = lblExpand->Tag() == 0;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? kVoucherQueryHeaderHeight : kQueryHeaderCollapsedHeight);
  pnlHead->Invalidate();
}

void TFrmBankPayment::pnlHeadPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHead->Canvas();
  if (canvas == nullptr) return;
  // Whether the header is drawn as expanded follows from its height, so lblExpandClick must set
  // exactly kVoucherQueryHeaderHeight.
  DrawHeaderFrame(*canvas, pnlHead->Height() == kVoucherQueryHeaderHeight, lblExpand->BoundsRect(),
                  pnlHead->ClientRect());
}

}  // namespace velquor
