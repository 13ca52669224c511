// 提交申报: the chosen items grouped by tax office pass the chain of checks, in its fixed order, before
// the confirmation dialog submits them. The first check that stops ends the chain.


#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"
#include "velquor/core/payment_names.h"

namespace velquor {

// The view is disabled while items are selected and checked, and every way out enables it again,
// exceptions included. It is enabled before the confirmation dialog opens, and AfterSubmission
// follows only a result above 0.
void TfrmHdsbbbtx::btnTjsbClick(vcl::TObject*) {
  SetEnabled(false);
  try {
    const HdsbSelection selection = model_.SelectForDeclaration(
        Today("yyyy-mm"), [this](host::IRcsbMx& item, std::string& error) { return AskZqkz(item, error); });
    if (!RunDeclarationChecks(selection)) {
      SetEnabled(true);
      return;
    }
    SetEnabled(true);
    if (ShowHdsbfsqr(selection.groups, submitted_, Sbms()) > 0) AfterSubmission();
  } catch (...) {
    SetEnabled(true);
    throw;
  }
}

// The levy-period control of one chosen item; a permitted day window is kept once per agency.
bool TfrmHdsbbbtx::AskZqkz(host::IRcsbMx& item, std::string& error) {
  const std::string agency = ItemText(item, &host::IRcsbMx::GetSbjbjgDm);
  common::DictTable table;
  common::GetDictSbjbjgLb(table);
  // The list starts with the item's own agency, so the check still has one code to work with when
  // the dictionary table is null or lacks ISbjbjgLbTable.
  nlohmann::json agencies = nlohmann::json::array({agency});
  rtl::ComPtr<host::ISbjbjgLbTable> lists = table != nullptr ? table.As<host::ISbjbjgLbTable>() : nullptr;
  if (lists != nullptr) lists->GetSbjbjgDmLb(agency, agencies);
  std::string first, last;
  rtl::ComPtr<common::ISyspzxxIntf> settings = common::GetISyspzxxIntf();
  const int32_t answer =
      settings->CheckZqkz(zqkzTable_.get(), agencies, ItemText(item, &host::IRcsbMx::GetSjly), "0", first, last);
  // Only -1 fails the item; its error text is empty when the settings give no error info.
  if (answer == -1) {
    rtl::ComPtr<common::IErrorInfo> info;
    settings->GetErrorInfo(info);
    error = info != nullptr ? info->GetMessage() : std::string();
    return false;
  }
  // The item still passes here. The window, for example "1~15" from first "1" and last "15", is
  // judged later in RunDeclarationChecks.
  if (answer == 1) model_.KeepDayWindow(agency, first + "~" + last);
  return true;
}

// Returns true only when every step has let the selection through. Steps that show messages or ask
// questions sit between the checks, so moving one changes what the user sees before a refusal.
bool TfrmHdsbbbtx::RunDeclarationChecks(const HdsbSelection& s) {
  if (s.failed) return Refuse(s.error);
  if (s.count == 0) return Refuse("请选择需要申报的数据。");
  if (s.notCurrent) {
    common::Warn("系统暂不支持申报非本月生成的征集信息，请核对后重新提交。如需申报非本月生成的征集信息，请至税务大厅办理。");
    return false;
  }
  if (!Manager()->CheckSbxx(s.groups)) {
    std::string error;
    Manager()->GetErrorText(error);
    common::Warn(error);
    return false;
  }
  if (IsYes(SystemValue("ENABLE_SBJFQXJK", "")) && !CheckSbjfqx(s.groups)) return false;
  if (!CheckSingleValues(s)) return false;
  if (const std::string refusal = model_.AreaRuleRefusal(s); !refusal.empty()) return Refuse(refusal);
  // CheckDayWindow returns false each time, so a single kept window is enough to stop the
  // declaration.
  if (!model_.DayWindows().empty() && !CheckDayWindow()) return false;
  // The short circuit keeps the notices from appearing when CheckTdrygsbx has already refused.
  if (!CheckTdrygsbx(s.groups) || !TellNotices()) return false;
  if (!CheckNdjfgz(s.groups) || !qyjfgzsbjk(s.groups)) return false;
  if (s.historyLeft && Sbms() == 0 && !common::Ask("该单位存在历史属期的未申报数据，请确认是否继续申报？")) return false;
  // This step returns nothing and so cannot stop the chain.
  TellLeftoverBalance(s);
  if (!CheckSbfcfsb(s.groups)) return false;
  // btnTjsbClick left the view disabled, so it is enabled before this message; being the last
  // step, it leaves no check to run on an enabled view.
  if (s.offsetUsed) {
    SetEnabled(true);
    common::Inform("本次申报使用了可抵缴余额进行费款抵缴，请仔细核实本次申报的各险种应缴费额、抵缴费额、实缴费额。如本次申报实缴费额为0，一旦确认不允许作废申报。");
  }
  return true;
}

// The model's refusals around the period-rule check, in the chain's order.
bool TfrmHdsbbbtx::CheckSingleValues(const HdsbSelection& s) {
  if (const std::string refusal = model_.SourceAndPeriodRefusal(s); !refusal.empty()) return Refuse(refusal);
  // This check runs only where the switch says yes, and after the source and period refusal has
  // found nothing.
  if (IsYes(DifferValue("EnableSbfsbqxkz")) && !CheckSBYXQ(s.groups)) return false;
  if (const std::string refusal = model_.NoticeRefusal(s); !refusal.empty()) return Refuse(refusal);
  if (IsYes(DifferValue("RcsbCtrl"))) {
    if (const std::string refusal = HdsbbbtxModel::PeriodCrossingRefusal(s); !refusal.empty()) return Refuse(refusal);
  }
  return true;
}

bool TfrmHdsbbbtx::CheckDayWindow() {
  std::string text;
  // Builds one line per agency, so a window of "1~15" reads as the agency's name followed by
  // 每个月1~15号.
  for (const auto& [agency, window] : model_.DayWindows()) {
    if (!text.empty()) text += "\r\n";
    text += AgencyName(agency) + "可申报时间为每个月" + window + "号";
  }
  common::Warn(text + "\r\n" + "不在申报时间内不允许申报社保费");
  return false;
}

bool TfrmHdsbbbtx::TellNotices() {
  // Area 62 gets a question whose answer decides whether the chain goes on. Elsewhere the notice
  // only informs, and with sbms 1 or in area 46 nothing is shown.
  if (model_.Area() == "62") {
    return common::Ask("请比对电子信息与人社医保部门出具的缴费通知书是否完全一致（缴费险种、缴费基数、缴费人数、缴费金额等）。 如不一致，请先联系缴费通知书出具部门予以处理，再进行申报操作！");
  }
  if (Sbms() != 1 && model_.Area() != "46") {
    common::Inform("请核对缴费人数，如需做职工减员操作，请先去相关部门办理减员后再进行社保费申报！");
  }
  return true;
}

}  // namespace velquor
