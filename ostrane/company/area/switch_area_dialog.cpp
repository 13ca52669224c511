/*
 * Lets the user move the client to another area. Choosing one switches the communication object to
 * it, then fetches its menus and the taxpayer's registrations, both cached by area until the form
 * is destroyed. A click on a radio button enables OK, which writes the area, saves the company and
 * hands over to the host. restoreArea_ is set by a successful switch and cleared by that
 * hand-over; if it is still set in FormDestroy, the communication object goes back to the area the
 * platform reports.
 */
#include "ostrane/company/area/switch_area_dialog.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/host_window.h"
#include "common/intf/syspzxx_intf.h"
#include "common/jexportal_react.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSwitchArea_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/list_contains.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/company/area/payer_type_text.h"
#include "common/wait_hint.h"
#include "ostrane/core/control_disabled.h"
#include "common/stored_companies.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"

namespace ostrane {

namespace {

constexpr char kGridSection[] = "FrmSwitchArea_123";
constexpr char kChooseItem[] = "请选择";
constexpr char kPlatformMenu[] = "NONFUNCTION009";
constexpr char kNoPlatformMenu[] = "该地区未开通平台企业申报菜单，无法切换";
constexpr char kNoPlatformRegistration[] = "该地区无平台企业缴费人类型，无法切换";
constexpr char kTimeoutCode[] = "10042";
constexpr char kTimeoutText[] = "[10042]请求超时，请点击";
constexpr char kRestoreFailed[] = "地区代码恢复失败，需要重启客户端";
// The full-width "＝" is the host's own spelling of this command.
constexpr char kCloseDatabases[] = "NeedHint=0;CloseALLDB＝1";

// The first column holds the radio button; the other eight must stay in the order of RowTexts.
const common::TGridTitle kTitles[] = {
    {40, "选择"},     {180, "纳税人识别号"},     {200, "纳税人名称"},   {110, "登记日期"},   {110, "纳税人状态"},
    {160, "课征主体登记类型"}, {180, "主管税务机关"}, {180, "主管科所分局"}, {180, "缴费人类型"},
};

std::string CurrentArea() {
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  return area;
}

// The host closes its databases and the client logs in anew.
void HandOverToHost() {
  GetIPlatformManager()->NotifyExit();
  common::SendCopyDataToMainFrame(common::kMainFrameCommandId, kCloseDatabases);
}

// The cells of a registration's row after the radio button.
std::vector<std::string> RowTexts(const common::TKjywrEntity& r) {
  return {r.KJYWRBM, r.KJYWRMC, r.DJRQ, r.NSRZTMC, r.KZZTDJLXMC,
          r.ZGSWJGMC, r.ZGSWSKFJMC, PayerTypeText(r.JFRLX)};
}

}  // namespace

TFrmSwitchArea::TFrmSwitchArea(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSwitchArea(*this);
}

const vcl::TComponentClass& TFrmSwitchArea::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSwitchArea>("TFrmSwitchArea", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSwitchArea::LoadLayout() { LoadOstraneLayout(*this); }

void TFrmSwitchArea::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  restoreArea_ = false;
  InitGrid();
  selectedRow_ = -1;
  FillAreas();
}

void TFrmSwitchArea::InitGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, kGridRowHeight, kGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kTitles)));
  grid_->SetFixedCols(0);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetWordWrap(true);
  common::ApplyGridTitles(*grid_, kGridSection, kTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Only the title row and the radio column are centred; other cells keep the horizontal
    // alignment passed in.
    if (row == 0 || col == 0) h = vcl::taCenter;
  };
  grid_->OnRadioClick = [this](vcl::TObject*, int, int row) { RadioClick(row); };
}

void TFrmSwitchArea::FillAreas() {
  const std::string current = CurrentArea();
  offered_ = OfferedAreas(current);
  cbbAreas->Items().Clear();
  // This entry takes index 0, so offered_[i] is found at combo index i + 1.
  cbbAreas->Items().Add(kChooseItem);
  for (const TSwitchArea& area : offered_) cbbAreas->Items().Add(area.name);
  lblCurrArea->SetCaption(SwitchAreaName(current));
  cbbAreas->SetItemIndex(0);
}

void TFrmSwitchArea::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Called directly to put the form into its state for no chosen area, with the grid hidden and OK
  // disabled.
  cbbAreasChange(cbbAreas);
}

void TFrmSwitchArea::cbbAreasChange(vcl::TObject*) {
  // The old row belongs to the previous area's list, so it is dropped before anything new is
  // loaded.
  selectedRow_ = -1;
  btnOK->SetEnabled(false);
  pnlRetry->SetVisible(false);
  pnlHint->SetVisible(false);
  const int index = cbbAreas->ItemIndex();
  if (index <= 0 || index > static_cast<int>(offered_.size())) {
    grid_->SetVisible(false);
    lblNull->SetVisible(true);
    pnlGrid->SetBorderWidth(0);
    return;
  }
  selectedArea_ = offered_[static_cast<size_t>(index - 1)].code;
  pnlGrid->SetBorderWidth(1);
  lblNull->SetVisible(false);
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  // Height 0 hides the one blank row below the titles until ShowList sets real heights.
  grid_->SetRowHeights(1, 0);
  grid_->SetVisible(true);
  LoadRegistrations();
}

void TFrmSwitchArea::btnRetryClick(vcl::TObject*) {
  pnlRetry->SetVisible(false);
  LoadRegistrations();
}

void TFrmSwitchArea::LoadRegistrations() {
  TControlDisabled disabled(*this);
  const std::string area = selectedArea_;
  auto menus = menuCache_.find(area);
  // A cached menu list without the platform menu is a remembered refusal, so the warning comes
  // without a new request.
  if (menus != menuCache_.end() && !ListContains(menus->second, kPlatformMenu)) {
    GetIUIService()->ShowWarning(kNoPlatformMenu, 0);
    return;
  }
  const bool menuPassed = menus != menuCache_.end();
  if (auto cached = registrationCache_.find(area); cached != registrationCache_.end()) {
    ShowList(cached->second);
    return;
  }
  std::string error;
  bool loaded = false;
  {
    // The block ends the hint's life before a list or a warning is shown.
    common::TWaitHint hint("正在查询，请稍候");
    // SwitchArea is the communication object's InitForArea.
    if (!GetINetCommIntf()->SwitchArea(area)) {
      error = "初始化" + SwitchAreaName(area) + "通讯组件失败";
    } else {
      // From here on the old area has to be put back, even when the queries below fail.
      restoreArea_ = true;
      // Menus that passed earlier are not fetched again; registrations are fetched only when the
      // menu check has passed.
      loaded = (menuPassed || FetchMenus(error)) && FetchRegistrations(error);
    }
  }
  if (loaded) return ShowList(registrationCache_[area]);
  ShowFailure(error);
}

// A failed query caches nothing, so a retry asks again. A list without the platform menu is cached
// and still returns false.
bool TFrmSwitchArea::FetchMenus(std::string& error) {
  rtl::ComPtr<common::ISyspzxxIntf> configuration = common::GetISyspzxxIntf();
  nlohmann::json menus;
  if (!configuration->synGetXtpzxx("menuLb", menus)) {
    rtl::ComPtr<common::IErrorInfo> reason;
    configuration->GetErrorInfo(reason);
    error = reason != nullptr ? reason->GetMessage() : std::string();
    return false;
  }
  std::vector<std::string>& codes = menuCache_[selectedArea_];
  codes.clear();
  // An answer that is no array leaves the list empty and is refused like one without the menu.
  if (menus.is_array()) {
    for (const nlohmann::json& menu : menus) codes.push_back(rtl::JsonStringMember(menu, "menuDm"));
  }
  if (ListContains(codes, kPlatformMenu)) return true;
  error = kNoPlatformMenu;
  return false;
}

bool TFrmSwitchArea::FetchRegistrations(std::string& error) {
  common::TKjywrEntityList found;
  if (!GetIKjywrService()->queryDataV2("", GetIKjywrInfo()->GetKjywrbm(), found, error, true)) return false;
  // Only registrations with a platform payer type stay: "3C" is kept, "34" is dropped. An empty
  // result is cached too, and ShowList then warns.
  std::erase_if(found, [](const common::TKjywrEntity& r) { return r.JFRLX.find('C') == std::string::npos; });
  registrationCache_[selectedArea_] = std::move(found);
  return true;
}

void TFrmSwitchArea::ShowList(const common::TKjywrEntityList& list) {
  // Points at the entry inside registrationCache_, not at a copy, so that entry must stay in place
  // while the list is shown.
  shown_ = &list;
  btnOK->SetEnabled(false);
  if (list.empty()) {
    GetIUIService()->ShowWarning(kNoPlatformRegistration, 0);
    return;
  }
  pnlHint->SetVisible(list.size() > 1);
  rtl::UpdateScope update(*grid_);
  // One more row for the titles: list entry i is in row i + 1, and the click handlers subtract the
  // 1 again.
  grid_->SetRowCount(static_cast<int>(list.size()) + 1);
  for (size_t i = 0; i < list.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::vector<std::string> texts = RowTexts(list[i]);
    grid_->ClearRows(row, 1);
    grid_->AddRadioButton(0, row, false);
    for (size_t c = 0; c < texts.size(); ++c) grid_->SetCells(static_cast<int>(c) + 1, row, texts[c]);
    // The payer type text can have several lines and sets the height, so it must remain the last
    // of RowTexts.
    grid_->SetRowHeights(row, PayerTypeRowHeight(texts.back(), kGridRowHeight));
  }
}

void TFrmSwitchArea::ShowFailure(const std::string& error) {
  // A timeout offers a retry inside the dialog; other errors appear as a warning.
  if (error.find(kTimeoutCode) != std::string::npos) {
    lblError->SetCaption(kTimeoutText);
    pnlRetry->SetVisible(true);
    return;
  }
  GetIUIService()->ShowWarning(error, 0);
}

void TFrmSwitchArea::RadioClick(int row) {
  // Ignores the title row and rows beyond the list, so selectedRow_ - 1 is a valid index when it
  // is set.
  if (row < 1 || shown_ == nullptr || row > static_cast<int>(shown_->size())) return;
  selectedRow_ = row;
  btnOK->SetEnabled(true);
}

void TFrmSwitchArea::btnOKClick(vcl::TObject*) {
  if (shown_ == nullptr || selectedRow_ < 1 || selectedRow_ > static_cast<int>(shown_->size())) return;
  if (!GetIUIService()->AskYesNo("确定切换到" + cbbAreas->Text() + "？", 0)) return;
  updateGzwj();
  SwitchToChosen((*shown_)[static_cast<size_t>(selectedRow_ - 1)]);
}

void TFrmSwitchArea::SwitchToChosen(const common::TKjywrEntity& chosen) {
  std::string error;
  // The area is written first; if that fails, the company has not been touched.
  if (!writeJexStatic(selectedArea_, error)) {
    GetIUIService()->ShowWarning(error, 0);
    return;
  }
  // addOrUpdateByNsrsbh is the company service's SaveCompanyByNsrsbh.
  if (!GetIKjywrService()->addOrUpdateByNsrsbh(chosen.KJYWRBM, chosen.DJXH, chosen, error)) {
    std::string ignored;
    // Saving failed, so the area the platform still reports is written back. A second error goes
    // into ignored, and the user sees the first one.
    writeJexStatic(CurrentArea(), ignored);
    GetIUIService()->ShowWarning(error, 0);
    return;
  }
  common::TJexportalReact::AddHostCompany(chosen.KJYWRBM, chosen.KJYWRMC);
  // Cleared before the dialog closes, or FormDestroy would undo the switch.
  restoreArea_ = false;
  HandOverToHost();
  SetModalResult(vcl::mrOk);
}

void TFrmSwitchArea::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TFrmSwitchArea::FormDestroy(vcl::TObject* sender) {
  if (grid_ != nullptr) common::ApplyGridTitles(*grid_, kGridSection, kTitles);
  // Dropped before the cache it points into is cleared.
  shown_ = nullptr;
  menuCache_.clear();
  registrationCache_.clear();
  if (restoreArea_) RestoreArea();
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmSwitchArea::RestoreArea() {
  // Cleared first, so the area is put back at most once.
  restoreArea_ = false;
  if (GetINetCommIntf()->SwitchArea(CurrentArea())) return;
  GetIUIService()->ShowWarning(kRestoreFailed, 0);
  // With the old area not restored, the host is given the same commands as after a completed
  // switch.
  HandOverToHost();
}

}  // namespace ostrane
