#include "velquor/declaration/download_outcome.h"

#include "forms/FrmHdsbHB_bind.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/hb/hb_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hb/hb_columns.h"
#include "velquor/declaration/hb/hb_notice_dialog.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "common/wait_hint.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/load_on_show.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/input_combobox.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool hbViewRegistered = [] {
  RegisterViewClass(&TFrmHdsbHB::StaticClass(), ViewId(kHbMenuCode));
  return true;
}();

constexpr int kLevyNoticeWidth = 200;

}  // namespace

TFrmHdsbHB::TFrmHdsbHB(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params),
      ItemGridView({"TFrmHdsbHB.ShowHdxx", "TFrmHdsbHB.DoCheckBoxChange", "TFrmHdsbHB.GridClickCell"}, kHbCheck) {
  forms::BindFrmHdsbHB(*this);
}

const TViewClass& TFrmHdsbHB::StaticClass() {
  static const auto cls = MakeViewClass<TFrmHdsbHB>("TFrmHdsbHB", &Tfrm_ViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::IHdsbMgr> TFrmHdsbHB::Manager() const { return common::GetIHdsbMgr(); }

void TFrmHdsbHB::FormCreate(vcl::TObject*) {
  showXzlx_ = IsYes(DifferValue("showXzlx"));
  cbbZjtzlsh_ = CreateLevyNoticeBox(this, pnlHead, *cbbDwbh, *lblZjtzlsh, *cbbSbjbjg);
  criteria_ = {cbbSbjbjg, cbbDwbh, cbbSjly, cbbZjtzlsh_, dtSsqq, dtSsqz};
  ClearMonthEdit(*dtSsqq);
  ClearMonthEdit(*dtSsqz);
  CreateGrid();
}

void TFrmHdsbHB::FormShow(vcl::TObject*) {
  criteria_.FillAgencies();
  win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0);
}

void TFrmHdsbHB::FormDestroy(vcl::TObject*) {
  items_ = nullptr;
  ReleaseItemView(grid_, "TFrmHdsbHB", HbColumnTitles(), "TFrmHdsbHB.FormDestroy");
}

void TFrmHdsbHB::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    ShowHbNoticeWhenDue();
    Refresh();
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TFrmHdsbHB::btnDownloadClick(vcl::TObject*) {
  RunGuarded("TFrmHdsbHB.btnDownloadClick", [this] { Refresh(); });
}

void TFrmHdsbHB::Refresh() {
  SetEnabled(false);
  struct EnableAgain {
    TFrmHdsbHB& view;
    ~EnableAgain() { view.SetEnabled(true); }
  } enableAgain{*this};
  ClearGrid();
  int32_t result = 0;
  {
    common::TWaitHint hint("未申报信息下载中");
    result = Manager()->DownloadUndeclaredItems(kHbSbms, nullptr, 0, false, 0, 0, false);
  }
  if (!TellDownloadProblem(result)) return;
  if (result == 0) return TellNothingUndeclared();
  ShowLevyNoticeCriterion();
  criteria_.FillLists(*Manager());
  criteria_.Reset();
  Query();
}

// The levy-notice criterion and columns only for special payments or levy information.
void TFrmHdsbHB::ShowLevyNoticeCriterion() {
  const bool shown = HoldsDataSource(*Manager(), "02") || HoldsDataSource(*Manager(), "03");
  lblZjtzlsh->SetVisible(shown);
  cbbZjtzlsh_->SetVisible(shown);
  grid_->SetColWidths(kHbZjtzlsh, shown ? kLevyNoticeWidth : 0);
  grid_->SetColWidths(kHbZjyxrq, shown ? kLevyNoticeWidth : 0);
}

void TFrmHdsbHB::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmHdsbHB.btnSearchClick", [this] { Query(); });
}
void TFrmHdsbHB::btnResetClick(vcl::TObject*) { criteria_.Reset(); }
void TFrmHdsbHB::cbbSbjbjgChange(vcl::TObject*) { criteria_.AgencyChanged(); }

void TFrmHdsbHB::Query() {
  common::TWaitHint hint("正在加载列表");
  rtl::ComPtr<host::IRcsbMxItems> items;
  criteria_.Load(*Manager(), criteria_.Read(), items);
  items_ = items;
  FillGrid();
}

void TFrmHdsbHB::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*pnlHead, *lblExpand); }

void TFrmHdsbHB::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*pnlHead, *lblExpand); }

}  // namespace velquor
