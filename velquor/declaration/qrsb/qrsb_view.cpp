/*
 * Sets up the confirm-and-declare view and ties its life cycle to the loading code. Creation reads
 * the switches, builds the criteria controls and then the grid. Showing the form fills the
 * agencies and posts a message, and handling that message starts the first download. Destruction
 * lets go of the items before the grid is released.
 */
#include "velquor/declaration/qrsb/qrsb_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmHdsb_Qrsb_bind.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/chosen_totals.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/image_list.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/load_on_show.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/declaration/qrsb/qrsb_columns.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/input_combobox.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The variable exists only for its initializer, which registers the view under its menu code at
// program start.
[[maybe_unused]] const bool qrsbViewRegistered = [] {
  RegisterViewClass(&TFrmHdsb_Qrsb::StaticClass(), ViewId(kQrsbMenuCode));
  return true;
}();

}  // namespace

// A check-box change is not caught: its failure reaches the grid's caller.
TFrmHdsb_Qrsb::TFrmHdsb_Qrsb(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params),
      ItemGridView({"TFrmHdsb_Qrsb.ShowHdxx", nullptr, "TFrmHdsb_Qrsb.GridClickCell"}, kQrsbCheck) {
  forms::BindFrmHdsb_Qrsb(*this);
}

const TViewClass& TFrmHdsb_Qrsb::StaticClass() {
  static const auto cls = MakeViewClass<TFrmHdsb_Qrsb>("TFrmHdsb_Qrsb", &Tfrm_ViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::IHdsbMgr> TFrmHdsb_Qrsb::Manager() const { return common::GetIHdsbMgr(); }

void TFrmHdsb_Qrsb::FormCreate(vcl::TObject*) {
  deregistrationSwitch_ = IsYes(SystemValue("ENABLE_ZXDWDYSBJK", "N"));
  // Must be read before CreateGrid, whose column set-up decides by it which levy columns are
  // shown.
  showXzlx_ = IsYes(DifferValue("showXzlx"));
  cbbZjtzlsh_ = CreateLevyNoticeBox(this, pnlHead, *cbbDwbh, *lblZjtzlsh, *cbbSbjbjg);
  // Filled by position, and only after the notice box exists, since its pointer is copied here.
  criteria_ = {cbbSbjbjg, cbbDwbh, cbbSjly, cbbZjtzlsh_, dtSsqq, dtSsqz};
  ClearMonthEdit(*dtSsqq);
  ClearMonthEdit(*dtSsqz);
  CreateGrid();
  FlowTotalLabels(*pnlTj);  // the layout stacks them: the zero totals read side by side before any item
  for (controls::TNuvSpeedButton* button : {btnDownload, btnTjsb, btnExportYclxx, btnAllZgmx, btnCkkdjye}) {
    button->SetDoubleBuffered(true);
  }
}

void TFrmHdsb_Qrsb::FormShow(vcl::TObject*) {
  criteria_.FillAgencies();
  // Posting returns at once, so showing the form does not wait for the download.
  win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0);
}

void TFrmHdsb_Qrsb::FormDestroy(vcl::TObject*) {
  items_ = nullptr;
  ReleaseItemView(grid_, kQrsbWidthSection, QrsbColumnTitles(), "TFrmHdsb_Qrsb.FormDestroy");
}

void TFrmHdsb_Qrsb::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    // The pause gives the form time to appear before the download begins. The message is used up
    // here and does not reach the base class.
    common::TCommonUtils::Delay(kLoadOnShowPause);
    Refresh(false);
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TFrmHdsb_Qrsb::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*pnlHead, *lblExpand); }

void TFrmHdsb_Qrsb::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*pnlHead, *lblExpand); }

}  // namespace velquor
