// Declaring in TFrm_GcxmSbfSB: the request built from the calculated project, sent (kind 1) and followed
// up to 90 times a second apart, the outcome told and, unless it failed, the view loaded again; and the
// project's earlier declarations in the detail list.

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/kernel/timer.h"
#include "velquor/construction/cjdw_component_error.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_request.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_sbf_sb_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_layout.h"
#include "velquor/widgets/show_detail_list.h"

namespace velquor {

namespace {

// One poll a second: a declaration that stays in process is followed for about a minute and a
// half, plus the time of the calls themselves.
constexpr int kDeclarePolls = 90;
constexpr uint32_t kDeclarePollWait = 1000;

// The outcome's text; reload is set when the view is loaded again after it.
std::string OutcomeText(const nlohmann::json& request, bool& reload) {
  // 2 is a failure and 0 is still in process; other values are told as success. Only the failure
  // leaves the view as it is, so a declaration in process also loads it again.
  const int status = MemberInt(request, "sbzt", -1);
  reload = status != 2;
  if (status == 2) {
    return rtl::Format("申报失败！失败原因：%s。申报失败的申报信息请返回主界面后重新提交申报",
                       {rtl::JsonMemberText(request, "message")});
  }
  if (status == 0) return "申报处理中！请在“工程项目社保费申报记录”页面重新获取申报状态！";
  return "申报成功！可在“工程项目社保费申报记录”页面中查看记录！";
}

// Sends the request and follows it; the text to show (the component's error when it was not sent).
std::string SendRequest(nlohmann::json& request, bool& reload) {
  // Cleared first, so that a submission the component refuses does not load the view again.
  reload = false;
  auto component = common::GetICjdwSbfSbIntf();
  // One step for the submission and one for each poll, 90 + 1 = 91.
  ProgressDisplay progress("正在提交申报", kDeclarePolls + 1);
  if (!component->SubmitDeclaration(common::GetIKjywrInfo()->GetDjxh(), request, 1)) return CjdwComponentError();
  AdvanceProgress(progress.View(), 1);
  // The request carries the status, and each fetch updates it in place. Polling is needed only
  // while it is 0; a final status after the submission goes straight to the outcome.
  if (MemberInt(request, "sbzt", -1) == 0) {
    // The first fetch also waits a second after the submission.
    common::TCommonUtils::Delay(kDeclarePollWait);
    for (int poll = 0; poll < kDeclarePolls; ++poll) {
      // A failed fetch ends the polling, and the outcome is then told from what the request holds
      // at that point.
      if (!component->FetchSubmitResult(request)) break;
      AdvanceProgress(progress.View(), 1);
      if (MemberInt(request, "sbzt", -1) != 0) break;
      common::TCommonUtils::Delay(kDeclarePollWait);
    }
  }
  return OutcomeText(request, reload);
}

// Built once, on the first call, and kept, so that its address can be handed to ShowDetailList.
// Each "field" is the key that GetDetailCellText later receives, so a key renamed here has to be
// renamed there too.
const nlohmann::json& HistoryDefinition() {
  static const nlohmann::json definition = {
      {"title", "历史申报信息"},
      {"frmWidth", 980},
      {"colWidthSection", "TFrm_GcxmSbfSB_mx"},
      {"havexh", true},
      {"Cols",
       {{{"width", 60}, {"caption", "序号"}, {"align", "center"}, {"field", "xh"}},
        {{"width", 180}, {"caption", "征收项目"}, {"align", "left"}, {"field", "zsxmDm"}},
        {{"width", 180}, {"caption", "征收品目"}, {"align", "left"}, {"field", "zspmDm"}},
        {{"width", 180}, {"caption", "征收子目"}, {"align", "left"}, {"field", "zszmDm"}},
        {{"width", 100}, {"caption", "费款所属期起"}, {"align", "left"}, {"field", "fkssqq"}},
        {{"width", 100}, {"caption", "费款所属期止"}, {"align", "left"}, {"field", "fkssqz"}},
        {{"width", 160}, {"caption", "缴费基数"}, {"align", "right"}, {"field", "jfjs"}},
        {{"width", 120}, {"caption", "工伤保险缴费比例"}, {"align", "right"}, {"field", "jfbl"}},
        {{"width", 160}, {"caption", "应缴费额"}, {"align", "right"}, {"field", "yjfe"}},
        {{"width", 160}, {"caption", "减免费额"}, {"align", "right"}, {"field", "jmfe"}},
        {{"width", 160}, {"caption", "应补（退）费额"}, {"align", "right"}, {"field", "ybtfe"}},
        {{"width", 160}, {"caption", "申报时间"}, {"align", "left"}, {"field", "lrrq"}},
        {{"width", 120}, {"caption", "缴费类型"}, {"align", "left"}, {"field", "jhsx"}}}}};
  return definition;
}

// A code without a name is shown as it is: "02" becomes "缴费基数差额补缴", while "07" stays "07".
std::string PaymentKindText(const std::string& code) {
  if (code == "00") return "正常";
  if (code == "02") return "缴费基数差额补缴";
  if (code == "05") return "项目延期补缴";
  return code;
}

}  // namespace

// Building and sending are guarded apart: a request that cannot be built is logged and answered
// with a general message, and nothing is sent.
void TFrm_GcxmSbfSB::btnTjsbClick(vcl::TObject*) {
  nlohmann::json request;
  try {
    nlohmann::json* project = Project();
    // The conditional yields a copy of the project, or a null value when there is none, so
    // building the request does not change the view's project.
    request = BuildYWBW(project != nullptr ? *project : nlohmann::json());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrm_GcxmSbfSB.btnTjsbClick.BuildYWBW]") + e.what());
    common::GetIUIService()->ShowInfo("处理请求失败。", 0);
    return;
  }
  bool reload = false;
  std::string text;
  RunLogged("[TFrm_GcxmSbfSB.btnTjsbClick]", [&] { text = SendRequest(request, reload); });
  // The text stays empty when SendRequest did not finish, and then no message is shown.
  if (!text.empty()) common::GetIUIService()->ShowInfo(text, 0);
  // The timer loads the view again; it is started only after the outcome has been shown.
  if (reload) tmrInit->SetEnabled(true);
}

void TFrm_GcxmSbfSB::btnHistoryClick(vcl::TObject*) {
  SetEnabled(false);
  // The destructor enables the view again on every way out, by an early return or an exception as
  // well.
  struct EnableAgain {
    TFrm_GcxmSbfSB& view;
    ~EnableAgain() { view.SetEnabled(true); }
  } enableAgain{*this};
  RunLogged("[TFrm_GcxmSbfSB.btnHistoryClick]", [this] {
    nlohmann::json rows;
    bool found = false;
    {
      // The hint lives in its own block, so it is gone before a warning or the list appears.
      common::TWaitHint hint("正在查询历史申报信息...");
      nlohmann::json* project = Project();
      // Without a loaded project the query goes by the ID typed in the combo box alone.
      found = common::GetICjdwSbfSbIntf()->QueryDeclarationHistory(
          project != nullptr ? *project : nlohmann::json({{"gcxmId", cbbGcxmId->Text()}}), rows, 0, 0);
    }
    // A failed query shows the component's error; a query that worked but found no rows has its
    // own warning below.
    if (!found) return common::GetIUIService()->ShowWarning(CjdwComponentError(), 0);
    if (!rows.is_array() || rows.empty()) {
      return common::GetIUIService()->ShowWarning("该工程项目ID无历史申报信息。", 0);
    }
    ShowDetailList(&HistoryDefinition(), rows, [this](const std::string& field, const nlohmann::json& row,
                                                       std::string& text) { GetDetailCellText(field, row, text); });
  });
}

void TFrm_GcxmSbfSB::GetDetailCellText(const std::string& field, const nlohmann::json& row, std::string& text) {
  // Cleared first, so that a cell whose text cannot be made stays empty instead of keeping an
  // earlier one.
  text.clear();
  RunLogged("[TFrm_GcxmSbfSB.GetDetailCellText]", [&] {
    const std::string value = rtl::JsonMemberText(row, field);
    // The names of item and sub-item are looked up with all three codes of the row, whichever of
    // the three columns is asked for; the column only picks the result's index 0, 1 or 2.
    if (field == "zsxmDm" || field == "zspmDm" || field == "zszmDm") {
      HdsbRowNames names;
      const auto& levy =
          names.LevyNames(rtl::JsonMemberText(row, "zsxmDm"), rtl::JsonMemberText(row, "zspmDm"), rtl::JsonMemberText(row, "zszmDm"));
      text = levy[field == "zsxmDm" ? 0 : field == "zspmDm" ? 1 : 2];
    } else if (field == "jhsx") {
      text = PaymentKindText(value);
    } else if (field == "jfbl") {
      double rate = 0;
      // An empty or unreadable rate counts as 0.
      if (!rtl::TryStrToFloat(rtl::Trim(value), rate)) rate = 0;
      text = RateText(rate);
    } else if (field == "jfjs" || field == "yjfe" || field == "jmfe" || field == "ybtfe") {
      text = common::GroupedAmountText(TextAmount(value));
    } else if (field == "lrrq") {
      // The declaration time is shown in full, while the branch below cuts to ten characters:
      // "2026-06-01 09:00:00" would become "2026-06-01" there.
      text = value;
    } else {
      text = value.substr(0, std::min<size_t>(value.size(), 10));
    }
  });
}

}  // namespace velquor
