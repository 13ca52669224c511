/*
 * Lists stored payment records page by page and, on a search, first fetches a range from the tax
 * service and saves it. Showing the form posts a message whose handler starts the listing: the
 * date fields become condition_, pending states are refreshed, the records are counted, and
 * GotoPage loads one page into records_ and fills the grid. A search validates the same fields
 * under stricter rules, fetches, saves and then takes the same listing path. Page loads reuse
 * condition_ as the last listing built it, and the grid handlers read records_, so the two members
 * link all steps.
 */
#include "velquor/query/jfjl/jfjl_view.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmJfjlcx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/base_funcs_intf.h"
#include "host/payment_mgr_intf.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/core/bussiness_utils.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_manager_error.h"
#include "velquor/core/debit_state.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/disabled_while_running.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The initialiser runs when the program loads and registers the view under its menu code; the
// constant itself is never read, hence the attribute.
[[maybe_unused]] const bool jfjlViewRegistered = [] {
  RegisterViewClass(&TfrmJfjlcx::StaticClass(), ViewId(kJfjlMenuCode));
  return true;
}();

constexpr int kJfjlConditionsExpandedHeight = 126;
constexpr uint32_t kAfterShowWait = 100;
constexpr char kDeclarationRecordsFunctionCode[] = "M7300-01-04-02-00";
// Agreement payments ("jkfs" 1) that are in process, of undetermined state or locked.
constexpr int32_t kAgreementChannel = 1;
const nlohmann::json kPendingStates = nlohmann::json::array({5, 7, 6});

// Case does not matter, so "y" also switches an option on; any other value, the empty one
// included, leaves it off.
bool OptionOn(const char* name) { return rtl::SameText(AreaDifferValue(name), "Y"); }

// The class of the exception: its message may carry what the tax side answered, which the log never gets.
std::string ExceptionKind(const std::exception& e) {
  int status = 0;
  // The demangled name is allocated with malloc and belongs to the caller, so it is copied into
  // the string before being freed. If demangling fails, the raw type name is used, and freeing the
  // null pointer does nothing.
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string kind = status == 0 && name != nullptr ? name : typeid(e).name();
  std::free(name);
  return kind;
}

}  // namespace

// Works through the first day: "2024-02" becomes "2024-02-01", whose month ends on "2024-02-29". A
// conversion that throws is turned into the empty text, so callers need no handler of their own.
std::string JfjlMonthEnd(const std::string& month) {
  try {
    const double first = common::GetIBaseFuncs()->StrToDateValue(month + "-01");
    return rtl::FormatDateTime("yyyy-mm-dd", rtl::EndOfTheMonth(first));
  } catch (const std::exception&) {
    return "";
  }
}

TfrmJfjlcx::TfrmJfjlcx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmJfjlcx(*this);
}

// The class object is built on the first call and kept, which lets the registration at program
// load already use it.
const TViewClass& TfrmJfjlcx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmJfjlcx>("TfrmJfjlcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The two options must be read before CreateGrid, which lays out the columns by them.
// detailEnabled_ may follow later because it is only consulted when rows are written or the cursor
// moves, and the first listing comes after this method.
void TfrmJfjlcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  showXzlx_ = OptionOn("showXzlx");
  enableQfxxJs_ = OptionOn("EnableQfxxJs");
  CreateGrid();
  btnResetClick(nullptr);
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqq, dtFkssqz, dtJfrqq, dtJfrqz}) {
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  }
  detailEnabled_ = TBussinessUtils::IsFunctionEnabled(kDeclarationRecordsFunctionCode);
  // There is nothing to export yet; QueryRecords enables the button once it has counted at least
  // one record.
  btnExport->SetEnabled(false);
}

// Posting instead of calling lets this handler return at once; the first query then runs from the
// message loop.
void TfrmJfjlcx::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kJfjlAfterShow, 0, 0); }

void TfrmJfjlcx::WndProc(vcl::TMessage& message) {
  // The form's own message is used up here and not handed to the base class; all others are.
  if (message.Msg == kJfjlAfterShow) {
    common::TCommonUtils::Delay(kAfterShowWait);
    QueryRecords();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TfrmJfjlcx::btnResetClick(vcl::TObject*) {
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqq, dtFkssqz, dtJfrqq, dtJfrqz}) edit->SetText("");
}

// Starts from an empty object, so nothing of an earlier search remains. Each filled field counts
// by itself and a range may be open at one end, unlike in ValidateFetchRange. Returns false after
// a warning when a range is reversed.
bool TfrmJfjlcx::BuildCondition() {
  condition_ = nlohmann::json::object();
  const std::string fkssqq = dtFkssqq->Text(), fkssqz = dtFkssqz->Text();
  const std::string jfrqq = dtJfrqq->Text(), jfrqz = dtJfrqz->Text();
  // Fee months become whole days: from "2024-01" to "2024-02" is stored as "2024-01-01" and
  // "2024-02-29". The payment dates are taken as typed.
  if (!fkssqq.empty()) condition_["skssqq"] = fkssqq + "-01";
  if (!fkssqz.empty()) condition_["skssqz"] = JfjlMonthEnd(fkssqz);
  // Year-first texts with padded months sort like dates, so a text comparison is enough. Equal
  // months pass.
  if (!fkssqq.empty() && !fkssqz.empty() && rtl::CompareText(fkssqq, fkssqz) > 0) {
    common::Warn("费款所属期起不能大于费款所属期止。");
    return false;
  }
  if (!jfrqq.empty()) condition_["jfrqq"] = jfrqq;
  if (!jfrqz.empty()) condition_["jfrqz"] = jfrqz;
  if (!jfrqq.empty() && !jfrqz.empty() && rtl::CompareText(jfrqq, jfrqz) > 0) {
    common::Warn("缴费日期起不能大于缴费日期止。");
    return false;
  }
  return true;
}

void TfrmJfjlcx::QueryRecords() {
  if (!BuildCondition()) return;
  {
    common::TWaitHint hint("正在查询，请稍候");
    // The states are refreshed before counting and loading, so that the page shows the new ones.
    // The page count is worked out after FRecordCount is set. The block ends the wait hint before
    // GotoPage puts up its own.
    JkztCx();
    FRecordCount = common::GetIPaymentMgr()->CountJfjl(condition_);
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
    CalcPageCount();
  }
  GotoPage(1);
  btnExport->SetEnabled(FRecordCount > 0);
}

// Runs when either option is on. A failure here must not stop the listing: exceptions are logged
// by their class only, and the records are then shown with the states already stored.
void TfrmJfjlcx::JkztCx() {
  if (!OptionOn("EnableZynjJk") && !enableQfxxJs_) return;
  try {
    auto manager = common::GetIPaymentMgr();
    nlohmann::json pending = nlohmann::json::array();
    if (!manager->QueryJfjlByJkzt(kAgreementChannel, kPendingStates, pending) || !pending.is_array() ||
        pending.empty()) {
      return;
    }
    nlohmann::json results = nlohmann::json::array();
    common::GetISbfjnService()->synSdqfxxJs_multi(common::GetIKjywrInfo()->GetDjxh(), pending, results);
    if (!results.is_array()) return;
    // Each answer stands alone: one with a code other than "000", or with a deduction code that
    // maps to no state, is skipped and its record keeps its state. The stored message is code and
    // text joined, so it begins with "000".
    for (const nlohmann::json& result : results) {
      if (rtl::JsonMemberText(result, "reCode") != "000") continue;
      const int32_t state = PaymentStateOfDebitCode(rtl::JsonMemberText(result, "kkztDm"));
      if (state < 0) continue;
      manager->SetJkzt(rtl::JsonMemberText(result, "dzsphm"), rtl::JsonMemberText(result, "reCode") + rtl::JsonMemberText(result, "reMsg"),
                       state);
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfjlcx.JkztCx]异常：") + ExceptionKind(e));
  }
}

// The old rows are cleared before the query, so a failed one leaves an empty list instead of the
// previous page. FCurPage and FPageSize are read after the base class has handled the page change.
bool TfrmJfjlcx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  records_ = nlohmann::json::array();
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  nlohmann::json rows = nlohmann::json::array();
  if (!common::GetIPaymentMgr()->QueryJfjl(condition_, rows, FCurPage, FPageSize)) return false;
  // An answer that is no array counts as no records. records_ has to be set before FillGrid, which
  // takes both the row count and the contents from it.
  records_ = rows.is_array() ? std::move(rows) : nlohmann::json::array();
  common::TWaitHint hint("正在加载列表");
  FillGrid();
  return true;
}

namespace {

// The texts of the four fields as the fetch passes them, or the warning that stops it.
struct FetchRange {
  std::string fkssqq, fkssqz, jfrqq, jfrqz;
  std::string warning;
};

// At least one of the two ranges is needed, and a range that is begun needs both ends. The first
// problem found is returned as the warning, with the four texts left empty. The arguments are
// copies because the months are rewritten on the way.
FetchRange ValidateFetchRange(std::string fkssqq, std::string fkssqz, std::string jfrqq, std::string jfrqz) {
  FetchRange range;
  if (fkssqq.empty() && fkssqz.empty() && jfrqq.empty() && jfrqz.empty()) {
    range.warning = "费款所属期起/止 或 缴费日期起/止 需填写至少一组";
    return range;
  }
  // The months are compared while both are still "yyyy-mm"; only then is the start turned into a
  // day. "2024-01" and "2024-02" leave as "2024-01-01" and, from the next block, "2024-02-29".
  if (!fkssqq.empty()) {
    if (fkssqz.empty()) range.warning = "费款所属期止未填写";
    else if (fkssqq > fkssqz) range.warning = "费款所属期起不能大于费款所属期止";
    else fkssqq += "-01";
    if (!range.warning.empty()) return range;
  }
  if (!fkssqz.empty()) {
    if (fkssqq.empty()) {
      range.warning = "费款所属期起未填写";
      return range;
    }
    fkssqz = JfjlMonthEnd(fkssqz);
  }
  if (!jfrqq.empty()) {
    if (jfrqz.empty()) range.warning = "缴费日期止未填写";
    else if (jfrqq > jfrqz) range.warning = "缴费日期起不能大于缴费日期止";
    if (!range.warning.empty()) return range;
  }
  if (!jfrqz.empty() && jfrqq.empty()) {
    range.warning = "缴费日期起未填写";
    return range;
  }
  range.fkssqq = std::move(fkssqq);
  range.fkssqz = std::move(fkssqz);
  range.jfrqq = std::move(jfrqq);
  range.jfrqz = std::move(jfrqz);
  return range;
}

// Fetches the records of the range and stores them; the failure's text, or "".
std::string FetchAndSave(const FetchRange& range) {
  ProgressDisplay progress("正在同步，请稍候", 100);
  auto service = common::GetISbfjnService();
  nlohmann::json result = nlohmann::json::array();
  if (!service->synJfmxCx(common::GetIKjywrInfo()->GetDjxh(), range.fkssqq, range.fkssqz, range.jfrqq, range.jfrqz,
                          nlohmann::json::array({"51", "73"}), result, progress.View(), 80)) {
    return "同步失败：" + service->GetErrorMsg();
  }
  // An empty answer is no failure: nothing is saved and the empty text is returned, so the caller
  // goes on to list what is already stored.
  if (result.is_array() && !result.empty() &&
      !common::GetIPaymentMgr()->SaveJfjl(result, range.fkssqq, range.fkssqz, range.jfrqq, range.jfrqz)) {
    return "保存失败：" + PaymentMgrLastError();
  }
  return "";
}

}  // namespace

void TfrmJfjlcx::btnSearchClick(vcl::TObject*) {
  const FetchRange range = ValidateFetchRange(dtFkssqq->Text(), dtFkssqz->Text(), dtJfrqq->Text(), dtJfrqz->Text());
  if (!range.warning.empty()) return common::Warn(range.warning);
  std::string failure;
  {
    // Both buttons are guarded for the length of the fetch. The guards end with this block, before
    // any failure is shown and before QueryRecords sets the export button by the new count.
    DisabledWhileRunning searching(*btnSearch);
    DisabledWhileRunning exporting(*btnExport);
    failure = FetchAndSave(range);
  }
  if (!failure.empty()) return common::Warn(failure);
  QueryRecords();
  if (records_.empty()) common::GetIUIService()->ShowInfo("未查询到缴费记录", 0);
}

// The grid is null if creation stopped before CreateGrid, and then there are no widths to save. An
// exception from saving is logged and goes no further, so the form can still be destroyed.
void TfrmJfjlcx::FormDestroy(vcl::TObject*) {
  try {
    if (grid_ != nullptr) SaveColumnWidths();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfjlcx.FormDestroy]") + e.what());
  }
}

// The label's Tag holds the state: 0 folded, 1 expanded. A click on 0 sets 1 and the height 126.
// The panel is redrawn because pnlHeadPaint reads the same Tag to draw the frame.
void TfrmJfjlcx::lblExpandClick(vcl::TObject*) {
  const bool expand = lblExpand->Tag() == 0;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? kJfjlConditionsExpandedHeight : kFoldedConditionPanelHeight);
  pnlHead->Invalidate();
}

void TfrmJfjlcx::pnlHeadPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHead->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor
