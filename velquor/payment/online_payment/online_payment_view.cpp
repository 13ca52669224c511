/*
 * Runs the arrears view from its creation to its destruction, apart from filling the grid and
 * paying. FormCreate reads the settings and builds the grid, FormShow fills the query conditions
 * and posts a message, and WndProc starts the first load when that message arrives. The condition
 * combos form a chain: a change of unit refills the agencies, and a change of agency refills the
 * levy items. Refresh and reset share ResetConditions, whose argument decides whether a load
 * follows.
 */
#include "velquor/payment/online_payment/online_payment_view.h"

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmOnlinePayment_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "vcl/kernel/application.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The panel's height is also the record of its state: exactly this value means expanded, for the
// toggle as well as for painting. No separate flag is kept.
constexpr int kHeadHeight = 204;
constexpr int kPaymentHeadCollapsedHeight = 60;
constexpr char kNone[] = "请选择";
// A row's hint (the bank's reply, "处理中") stays long enough to be read.
constexpr int kRowHintPause = 10000;

// The variable exists only for its initialiser, which registers the view under its menu code
// during static initialisation.
[[maybe_unused]] const bool onlinePaymentViewRegistered = [] {
  RegisterViewClass(&TFrmOnlinePayment::StaticClass(), ViewId(kOnlinePaymentMenuCode));
  return true;
}();

// A switch counts as on unless its value is N, so an unset, empty value leaves the feature on.
bool SystemSwitchOn(const char* name) {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs(name, "", value);
  return !rtl::SameText(value, "N");
}

// Captions and codes are two parallel lists and must grow together. Index 0 pairs the prompt with
// an empty code, so leaving the combo untouched means no restriction.
void FillNamedCodeCombo(controls::TNuvComboBox& combo, const std::vector<std::string>& codes,
                        const std::function<std::string(const std::string&)>& name) {
  combo.Items().Clear();
  rtl::StringList related;
  combo.Items().Add(kNone);
  related.Add("");
  for (const auto& code : codes) {
    combo.Items().Add(name(code));
    related.Add(code);
  }
  combo.SetRelateItems(related);
  combo.SetItemIndex(0);
  AdjustComboDropWidth(combo);
}

std::vector<std::string> JsonCodes(const nlohmann::json& list) {
  std::vector<std::string> codes;
  if (!list.is_array()) return codes;
  for (const auto& item : list) codes.push_back(rtl::JsonValueText(item));
  return codes;
}

}  // namespace

TFrmOnlinePayment::TFrmOnlinePayment(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params) {
  forms::BindfrmOnlinePayment(*this);
}

const TViewClass& TFrmOnlinePayment::StaticClass() {
  static const auto cls = MakeViewClass<TFrmOnlinePayment>("TFrmOnlinePayment", &Tfrm_ViewBase::StaticClass());
  return cls;
}

// The two area options need an explicit Y, while the two system switches are on unless they read
// N.
void TFrmOnlinePayment::FormCreate(vcl::TObject*) {
  area_ = CurrentAreaCode();
  radioMode_ = rtl::SameText(AreaDifferValue("sdmsylzf"), "Y");
  annuityOption_ = rtl::SameText(AreaDifferValue("EnableZynjJk"), "Y");
  mergePayment_ = SystemSwitchOn("ENABLE_MERGE_PAYMENT");
  conditionalQuery_ = SystemSwitchOn("ENABLE_CONDITIONAL_QUERYQFXX");
  hjEnabled_ = common::GetISyspzxxIntf()->IsEnableHj();
  hjReminder_ = true;
  // The pause belongs to the application object, so it holds for the hints of other windows as
  // well.
  vcl::Application->SetHintHidePause(kRowHintPause);
  CreateGrid();
  for (controls::TjwQuillonDateEdit* edit : {dtFkSsqq, dtFkSsqz, dtSbrqq, dtSbrqz}) {
    SetDateEditFont(*edit, "微软雅黑", kHouseDateFontSize, kHouseTextColor);
  }
}

void TFrmOnlinePayment::FormShow(vcl::TObject*) {
  nlohmann::json units = nlohmann::json::array();
  common::GetICompanyService()->GetDwbhListAll(units);
  FillNamedCodeCombo(*cbbDwbh, JsonCodes(units), [](const std::string& code) { return code; });
  // No reload is asked for here, because the first load is posted at the end of showing.
  ResetConditions(false);
  // With conditional queries off, the panel stays collapsed and the label that would expand it is
  // hidden, so the conditions cannot be reached.
  if (!conditionalQuery_) {
    pnlHead->SetHeight(kPaymentHeadCollapsedHeight);
    lblExpand->SetVisible(false);
    shpSplit->SetVisible(false);
  }
  win::PostMessage(Handle(), kArrearsFirstLoad, 0, 0);
}

void TFrmOnlinePayment::FormDestroy(vcl::TObject*) {
  // Column widths are a convenience; an error while saving them is logged and must not interrupt
  // the destruction of the view. The grid is null if creation did not get as far as CreateGrid.
  try {
    if (grid_ != nullptr) SaveColumnWidths();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmOnlinePayment.FormDestroy]") + e.what());
  }
}

void TFrmOnlinePayment::WndProc(vcl::TMessage& message) {
  // The view's own message ends here and is not handed to the base class, which gets all others.
  if (message.Msg == kArrearsFirstLoad) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    LoadQfxx();
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

// The guard holds a null pointer, yet a shared_ptr still runs its deleter, so the buttons come
// back on every way out, exceptions included. The caller must keep it in a named variable, and it
// must not outlive the view, whose pointer it captures.
std::shared_ptr<void> TFrmOnlinePayment::LockQueryButtons() {
  for (auto* button : {btnRefresh, btnSearch, btnReset}) button->SetEnabled(false);
  return std::shared_ptr<void>(nullptr, [this](void*) {
    for (auto* button : {btnRefresh, btnSearch, btnReset}) button->SetEnabled(true);
  });
}

void TFrmOnlinePayment::btnRefreshClick(vcl::TObject*) {
  const auto locked = LockQueryButtons();
  // The argument must be false: with true, ResetConditions would call this handler again without
  // end.
  ResetConditions(false);
  // A null condition stands for all arrears, and a reload after paying uses the same member.
  condition_ = nullptr;
  LoadQfxx();
}

void TFrmOnlinePayment::btnResetClick(vcl::TObject*) { ResetConditions(true); }

void TFrmOnlinePayment::ResetConditions(bool reload) {
  cbbDwbh->SetItemIndex(0);
  // The change handler is called directly so that the agency and levy item combos are refilled for
  // the reset unit.
  cbbDwbhChange(cbbDwbh);
  edtZjtzlsh->SetText("");
  for (auto* edit : {dtFkSsqq, dtFkSsqz, dtSbrqq, dtSbrqz}) edit->SetText("");
  if (reload) btnRefreshClick(btnReset);
}

void TFrmOnlinePayment::cbbDwbhChange(vcl::TObject*) {
  const std::string dwbh = ChosenRelatedCode(*cbbDwbh);
  auto company = common::GetIKjywrInfo();
  auto service = common::GetICompanyService();
  // Up to three sources can name agencies, depending on the codes the company contains. The set
  // drops an agency named by more than one of them and puts the codes in ascending order.
  std::set<std::string> agencies;
  if (common::TCommonUtils::ContainsCode("3")) {
    host::CodeList list;
    service->GetSbjbjgList(company->GetDjxh(), company->GetZgswjg(), dwbh, list);
    agencies.insert(list.begin(), list.end());
  }
  if (common::TCommonUtils::ContainsCode("4")) {
    nlohmann::json list;
    service->GetSbjbjgListByDwbh(dwbh, list);
    for (const auto& code : JsonCodes(list)) agencies.insert(code);
  }
  if (common::TCommonUtils::ContainsCode("C")) {
    nlohmann::json list;
    service->GetPtqySbjbjgList(company->GetZgswjg(), dwbh, list);
    for (const auto& code : JsonCodes(list)) agencies.insert(code);
  }
  FillNamedCodeCombo(*cbbSbjbjg, std::vector<std::string>(agencies.begin(), agencies.end()), AgencyName);
  // The levy items depend on the agency, whose combo has just gone back to its prompt, so they
  // must be refilled too.
  cbbSbjbjgChange(cbbSbjbjg);
}

void TFrmOnlinePayment::cbbSbjbjgChange(vcl::TObject*) {
  nlohmann::json items = nlohmann::json::array();
  common::GetICompanyService()->GetZsxmListJson(common::GetIKjywrInfo()->GetZgswjg(), ChosenRelatedCode(*cbbDwbh),
                                                ChosenRelatedCode(*cbbSbjbjg), items);
  FillNamedCodeCombo(*cbbZsxm, JsonCodes(items), [](const std::string& code) { return LevyItemName(code, "", 0); });
}

void TFrmOnlinePayment::lblExpandClick(vcl::TObject*) {
  // The height is read before it is changed, so the caption names the next action: after
  // collapsing, the label offers to expand.
  const bool expanded = pnlHead->Height() == kHeadHeight;
  pnlHead->SetHeight(expanded ? kPaymentHeadCollapsedHeight : kHeadHeight);
  lblExpand->SetCaption(expanded ? "展开查询条件" : "收起查询条件");
  pnlHead->Invalidate();
}

// The frames only while the conditions can be shown at all.
void TFrmOnlinePayment::pnlHeadPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHead->Canvas();
  if (canvas == nullptr || !conditionalQuery_) return;
  DrawHeaderFrame(*canvas, pnlHead->Height() == kHeadHeight, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor
