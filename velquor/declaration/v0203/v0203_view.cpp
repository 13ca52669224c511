/*
 * Opens the view, downloads the undeclared items and lists those that pass the filter boxes.
 * Showing the form posts a message to its own window, and WndProc answers it with the download
 * that the button also starts. A download that finds items refills the filter boxes, resets them
 * and queries, in that order. The query replaces items_, which the submission and the export read
 * later. FormCreate has to run first, since it makes the grid and the levy notice box that the
 * later steps use.
 */
#include "velquor/declaration/download_outcome.h"

#include "forms/FrmHdsb0203_bind.h"
#include "velquor/declaration/v0203/v0203_view.h"

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"
#include "vcl/controls/label.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/combo_choice.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/decl_criteria.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "common/wait_hint.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/progress_display.h"
#include "velquor/widgets/input_combobox.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The initializer runs during static initialization and ties the menu code to the class. The
// variable exists only for that effect, hence maybe_unused.
[[maybe_unused]] const bool v0203ViewRegistered = [] {
  RegisterViewClass(&TFrmHdsb0203::StaticClass(), ViewId(k0203MenuCode));
  return true;
}();

// This must equal the position of 缴费人数 in the title table, and the width below repeats that
// title's 80. The grid's own constant is local to its source, so the two have to be changed
// together.
constexpr int k0203CountColumn = 7;
constexpr int kCountWidth = 80;

// The choose text takes index 0 and stands for no filter. Lines are trimmed and blank ones
// dropped, so two periods with an empty line between them give three entries; an empty text gives
// the choose text alone.
void FillChoiceLines(vcl::TCustomComboBox& box, const std::string& lines) {
  box.Items().Clear();
  box.Items().Add(kChooseText);
  for (const std::string& line : rtl::SplitLines(lines)) {
    if (!rtl::Trim(line).empty()) box.Items().Add(rtl::Trim(line));
  }
  box.SetItemIndex(0);
}

}  // namespace

TFrmHdsb0203::TFrmHdsb0203(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params),
      ItemGridView({"TFrmHdsb0203.ShowHdxx", "TFrmHdsb0203.ShowGridTj", "TFrmHdsb0203.GridClickCell"}, 0) {
  forms::BindFrmHdsb0203(*this);
}

const TViewClass& TFrmHdsb0203::StaticClass() {
  static const auto cls = MakeViewClass<TFrmHdsb0203>("TFrmHdsb0203", &Tfrm_ViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::IHdsbMgr> TFrmHdsb0203::Manager() const { return common::GetIHdsbMgr(); }

void TFrmHdsb0203::FormCreate(vcl::TObject*) {
  // The flag has to be known before CreateGrid, which sets the column widths from it.
  showXzlx_ = IsYes(DifferValue("showXzlx", CompanyArea()));
  CreateGrid();
  // This box is created in code, and LoadFilterLists, Reset and Query all use it without a null
  // test.
  cbbZjtzlsh_ = CreateLevyNoticeBox(this, pnlHead, *isDwbh, *lblZjtzlsh, *cbbSbjbjg);
}

void TFrmHdsb0203::FormShow(vcl::TObject*) {
  FillAgencyChoices(*cbbSbjbjg);
  cbbSbjbjg->SetItemIndex(0);
  // The handler is called directly so that the unit list matches the agency just selected in code;
  // Reset does the same.
  cbbSbjbjgChange(cbbSbjbjg);
  AdjustComboDropWidth(*cbbSbjbjg);
  // Posting lets FormShow return first; the download starts when the message loop delivers the
  // message to WndProc.
  win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0);
}

void TFrmHdsb0203::FormDestroy(vcl::TObject*) {
  // The items are let go before the grid is released.
  items_ = nullptr;
  ReleaseItemView(grid_, "FrmHdsb0203_116", Hdsb0203ColumnTitles(), "TFrmHdsb0203.FormDestroy");
}

void TFrmHdsb0203::WndProc(vcl::TMessage& message) {
  // The view's own message ends here after a short pause and the download; all others go to the
  // base class.
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    btnDownloadClick(this);
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TFrmHdsb0203::cbbSbjbjgChange(vcl::TObject*) {
  // The units on offer depend on the agency, so each change of agency has to pass through here.
  FillUnitChoices(*isDwbh, ChosenRelatedCode(*cbbSbjbjg));
}

void TFrmHdsb0203::btnDownloadClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb0203.btnDownloadClick", [this] { Download(); });
}

void TFrmHdsb0203::Download() {
  SetEnabled(false);
  // The destructor enables the view again on every way out, including the two early returns below
  // and an exception from the download.
  struct EnableAgain {
    TFrmHdsb0203& view;
    ~EnableAgain() { view.SetEnabled(true); }
  } enableAgain{*this};
  ClearItemGrid(*grid_);
  btnTjsb->SetEnabled(false);
  btnExportYclxx->SetEnabled(false);
  int32_t result = 0;
  {
    // The block closes the progress display before a problem or an empty result is reported.
    ProgressDisplay progress("未申报信息下载中", 100);
    result = Manager()->DownloadUndeclaredItems(k0203Sbms, progress.View(), 100, false, 0, 0, false);
  }
  // False means that the download cannot be used, and the method stops. A result of 0 is a
  // different case: the download worked but found nothing to declare.
  if (!TellDownloadProblem(result)) return;
  if (result == 0) return TellNothingUndeclared();
  // The payer count gets a width only when the manager holds items of source "03"; otherwise the
  // column would be blank in every row, so it is hidden.
  grid_->SetColWidths(k0203CountColumn, HoldsDataSource(*Manager(), "03") ? kCountWidth : 0);
  LoadFilterLists();
  Reset();
  Query();
}

void TFrmHdsb0203::LoadFilterLists() {
  std::string text;
  Manager()->GetSsqList(text);
  FillChoiceLines(*cbbSsqq, text);
  Manager()->GetZjtzlshList(text);
  FillChoiceLines(*cbbZjtzlsh_, text);
  AdjustComboDropWidth(*cbbZjtzlsh_);
  Manager()->GetSjlyList(text);
  // The empty text writes just the choose text. The loop below adds the sources itself, because
  // the box shows names while the query needs codes.
  FillChoiceLines(*cbbSjly, "");
  rtl::StringList related;
  // The codes run parallel to the entries: index 0 pairs the choose text with an empty code, and a
  // first line "03" puts its name and its code both at index 1. Blank lines are skipped for both
  // lists at once, which keeps the indexes equal.
  related.Add("");
  for (const std::string& line : rtl::SplitLines(text)) {
    if (rtl::Trim(line).empty()) continue;
    cbbSjly->Items().Add(DataSourceName(rtl::Trim(line)));
    related.Add(rtl::Trim(line));
  }
  cbbSjly->SetRelateItems(related);
  AdjustComboDropWidth(*cbbSjly);
}

void TFrmHdsb0203::btnResetClick(vcl::TObject*) { Reset(); }

void TFrmHdsb0203::Reset() {
  cbbSbjbjg->SetItemIndex(0);
  cbbSbjbjgChange(cbbSbjbjg);
  // The casts give the list one element type, which the loop needs to deduce it. Before the first
  // download these boxes have no entries yet, so index 0 is selected only where one exists.
  for (vcl::TCustomComboBox* box : {static_cast<vcl::TCustomComboBox*>(cbbSsqq),
                                    static_cast<vcl::TCustomComboBox*>(cbbZjtzlsh_),
                                    static_cast<vcl::TCustomComboBox*>(cbbSjly)}) {
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
}

void TFrmHdsb0203::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb0203.btnSearchClick", [this] { Query(); });
}

void TFrmHdsb0203::Query() {
  std::string dwbh = rtl::Trim(isDwbh->Text());
  // The choose text is a caption and not a unit number, so it becomes an empty filter. The levy
  // notice number is treated alike.
  if (dwbh == kChooseText) dwbh.clear();
  std::string zjtzlsh = rtl::Trim(cbbZjtzlsh_->Text());
  if (zjtzlsh == kChooseText) zjtzlsh.clear();
  common::TWaitHint hint("正在加载列表");
  // The result lands in a local pointer first, so items_ keeps the former list if the load throws.
  rtl::ComPtr<host::IRcsbMxItems> items;
  Manager()->LoadUndeclaredItems(items, ChosenRelatedCode(*cbbSbjbjg), dwbh, ChosenTrimmedText(*cbbSsqq),
                                 ChosenRelatedCode(*cbbSjly), "", "", zjtzlsh, "");
  items_ = items;
  FillGrid();
}

void TFrmHdsb0203::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*pnlHead, *lblExpand); }

void TFrmHdsb0203::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*pnlHead, *lblExpand); }

}  // namespace velquor
