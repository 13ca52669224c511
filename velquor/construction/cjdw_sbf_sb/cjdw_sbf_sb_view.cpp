/*
 * Runs the page from its first fetch to the filtered list. Showing the page posts a message that
 * starts Download, which has the component fetch the due items, fills the filters from what was
 * fetched and ends in Query. Query reads the filters and puts the matching items into items_, the
 * list that the grid and the declaring work from. Pressing the download button takes the same
 * path, while the search button runs Query alone.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_view.h"

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmCjdwSbfSb_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/construction/cjdw_component_error.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/filter_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/input_combobox.h"
#include "velquor/widgets/item_view_parts.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs while the program's static objects are set up, so the view is known by its menu code
// without a call from elsewhere.
[[maybe_unused]] const bool cjdwSbfSbViewRegistered = [] {
  RegisterViewClass(&TFrmCjdwSbfSb::StaticClass(), ViewId(kCjdwSbfSbMenuCode));
  return true;
}();

constexpr int32_t kDownloadShare = 100;

}  // namespace

TFrmCjdwSbfSb::TFrmCjdwSbfSb(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmCjdwSbfSb(*this);
}

const TViewClass& TFrmCjdwSbfSb::StaticClass() {
  static const auto cls = MakeViewClass<TFrmCjdwSbfSb>("TFrmCjdwSbfSb", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmCjdwSbfSb::FormCreate(vcl::TObject*) {
  // The grid and the notice box are created in code, not bound from the form; ShowItems and
  // FilterBoxes need them, so this handler has to run before any download.
  CreateGrid();
  cbbZjtzlsh_ = CreateLevyNoticeBox(this, pnlHead, *cbbDwbh, *lblZjtzlsh, *cbbDwbh);
  cbbZjtzlsh_->SetLeft(lblZjtzlsh->Left() + lblZjtzlsh->Width());
}

// Posted rather than called, so that showing the page can finish before the fetch begins; WndProc
// picks the message up.
void TFrmCjdwSbfSb::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0); }

void TFrmCjdwSbfSb::FormDestroy(vcl::TObject*) {
  RunLogged("[TFrmCjdwSbfSb.FormDestroy]", [this] {
    // The grid is still null when FormCreate did not get as far as creating it.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, "FrmCjdwSbfSb_102", CjdwDueColumnTitles());
  });
}

void TFrmCjdwSbfSb::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    // Goes through the button's handler so that the first fetch runs under the same guard as a
    // click.
    btnDownloadClick(this);
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TFrmCjdwSbfSb::btnDownloadClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwSbfSb.btnDownloadClick", [this] { Download(); });
}

void TFrmCjdwSbfSb::Download() {
  btnDownload->SetEnabled(false);
  // Enables the button again on every way out of Download: the two early returns, the normal end
  // and an exception.
  struct EnableAgain {
    controls::TNuvSpeedButton& button;
    ~EnableAgain() { button.SetEnabled(true); }
  } enableAgain{*btnDownload};
  // The old items and filter values go before the fetch, so a failed or empty one leaves nothing
  // outdated on the page.
  items_ = nlohmann::json::array();
  ShowItems();
  ClearFilters();
  auto component = common::GetICjdwSbfSbIntf();
  int32_t count = 0;
  {
    // The inner block closes the progress display before any of the messages below appears.
    ProgressDisplay progress("正在查询应申报信息", kDownloadShare);
    count = component->DownloadDueItems(common::GetIKjywrInfo()->GetDjxh(), 0, progress.View(), kDownloadShare);
  }
  // A negative count means that the query failed, with the reason held by the component; 0 means
  // it succeeded and found nothing.
  if (count < 0) {
    common::GetIUIService()->ShowWarning("应申报信息查询失败，失败原因：" + CjdwComponentErrorOf(*component), 0);
    return;
  }
  if (count == 0) {
    common::GetIUIService()->ShowInfo("未查询到应申报信息", 0);
    return;
  }
  // The filters come first because Query reads its conditions from these boxes.
  FillFilters();
  Query();
}

std::array<vcl::TCustomComboBox*, 4> TFrmCjdwSbfSb::FilterBoxes() const {
  return {cbbDwbh, cbbSbjbjg, cbbGcxmId, cbbZjtzlsh_};
}

void TFrmCjdwSbfSb::ClearFilters() {
  for (vcl::TCustomComboBox* box : FilterBoxes()) {
    box->Items().Clear();
    box->SetText("");
  }
  // The agency box keeps related items apart from its list, so clearing Items alone would leave
  // them behind.
  cbbSbjbjg->SetRelateItems(rtl::StringList());
}

void TFrmCjdwSbfSb::FillFilters() {
  auto component = common::GetICjdwSbfSbIntf();
  // One value receives the four lists in turn, so each box has to be filled before the next call.
  nlohmann::json list;
  component->GetDueUnitNumbers(list);
  FillChoices(*cbbDwbh, list);
  component->GetDueProjectIds(list);
  FillChoices(*cbbGcxmId, list);
  component->GetDueNoticeNumbers(list);
  FillChoices(*cbbZjtzlsh_, list);
  component->GetDueAgencyCodes(list);
  FillAgencyCodes(*cbbSbjbjg, list);
}

// Puts each filter back to its first entry and leaves the listed items as they are until the next
// search. A box without entries has no index 0 to select.
void TFrmCjdwSbfSb::btnResetClick(vcl::TObject*) {
  for (vcl::TCustomComboBox* box : FilterBoxes()) {
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
}

void TFrmCjdwSbfSb::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwSbfSb.btnSearchClick", [this] { Query(); });
}

void TFrmCjdwSbfSb::Query() {
  items_ = nlohmann::json::array();
  ShowItems();
  std::string notice = rtl::Trim(cbbZjtzlsh_->Text());
  // The notice number is taken as typed, so the prompt text has to be turned into an empty
  // condition here.
  if (rtl::SameText(notice, kChooseText)) notice.clear();
  nlohmann::json items;
  common::GetICjdwSbfSbIntf()->QueryDueItems(ChosenText(*cbbDwbh), ChosenAgency(*cbbSbjbjg), ChosenText(*cbbGcxmId),
                                             notice, items);
  // Anything but an array becomes an empty list, which keeps items_ an array for the code that
  // counts and indexes it.
  items_ = items.is_array() ? items : nlohmann::json::array();
  common::TWaitHint hint("正在加载列表");
  ShowItems();
}

void TFrmCjdwSbfSb::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*pnlHead, *lblExpand); }

void TFrmCjdwSbfSb::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*pnlHead, *lblExpand); }

}  // namespace velquor
