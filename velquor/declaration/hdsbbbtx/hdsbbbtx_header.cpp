// The header of the assessed declaration view: the hint panel, the buttons by mode, the query-condition
// panels in their rows and the rounded frames around them.

#include <vector>

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/date_time_parse.h"
#include "rtl/clock.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "common/dictionary_tables.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/input_combobox.h"

namespace velquor {

namespace {

// Chooses which header controls show for the current mode, area and switches, and works out their
// places. LayoutHeader drives it: the hint first, then the query conditions or their hiding, then
// the buttons of the mode, and last the display switch, whose place is taken from controls moved
// before it. Two Tag values carry state between calls: 1 on lblExpand means the header is
// expanded, 1 on pnlHead means the conditions take two lines. The toggle click reads both to pick
// a height, and the painting reads the first.
constexpr int kCollapsedHeaderHeight = 55;
constexpr int kOneLineHeaderHeight = 126;
constexpr int kTwoLineHeaderHeight = 158;
constexpr int kConditionsLeft = 40;
constexpr int kFirstLineTop = 78;
constexpr int kSecondLineTop = 114;
constexpr int kPanelGap = 24;

const char kHintBeijing[] = "申报前请确认[基本医疗保险费]中[职工基本医疗保险]和[职工大额医疗互助保险]的缴费人必须一致！";
const char kHintNotThisMonth[] =
    "系统暂只支持申报本月生成的社保费征集信息，置灰数据为非本月生成的社保费征集信息，如需申报缴费，请至税务大厅办理。";
const char kHintTibet[] =
    "根据人社和医保部门相关规定，不同社保经办机构的社保费应缴信息需要分开申报，请选择社保经办机构查询条件，分开提交申报。";

void HideControl(vcl::TControl* control) { control->SetVisible(false); }

// SetVisible(true) alone does not bring such a button back: its width stays 0 until it is set
// again.
void HideWithoutWidth(vcl::TControl* control) {
  control->SetVisible(false);
  control->SetWidth(0);
}

}  // namespace

// Size and font come from cbbSjly and the place from lblZjtzlsh, so both must be ready. The query
// lists and the reset use this box without a null check, so it has to be created before they run.
void TfrmHdsbbbtx::CreateZjtzlshBox() {
  cbbZjtzlsh_ = vcl::Create<TInputCombobox>(this);
  cbbZjtzlsh_->SetName("cbbZjtzlsh");
  cbbZjtzlsh_->SetText("");  // naming a control gives it its name as text
  cbbZjtzlsh_->SetParent(pnlZjtzlsh);
  cbbZjtzlsh_->SetBounds(lblZjtzlsh->Left() + lblZjtzlsh->Width(), 1, cbbSjly->Width(), cbbSjly->Height());
  cbbZjtzlsh_->SetColor(vcl::clWhite);
  cbbZjtzlsh_->Font().Assign(cbbSjly->Font());
}

void TfrmHdsbbbtx::ResetMonthEdits() {
  ClearMonthEdit(*dtSsqq);
  ClearMonthEdit(*dtSsqz);
}

std::string TfrmHdsbbbtx::MonthEditValue(controls::TjwQuillonDateEdit& edit) { return MonthOfEdit(edit); }

// The hints are tried in order and at most one caption is set: area 54 with enableSbjbjgSbGz on
// gets the not-this-month text, not its own. Without a hint the panel can still show, when Sbms()
// is 1, with the caption it already has.
void TfrmHdsbbbtx::ShowHintPanel() {
  pnlHint->SetVisible(Sbms() == 1 && DeclarationMode() && !IsYes(DifferValue("sbftsjfms")));
  const char* hint = nullptr;
  if (model_.Area() == "11" && Sbms() == 0 && DeclarationMode()) hint = kHintBeijing;
  else if (IsYes(DifferValue("enableSbjbjgSbGz"))) hint = kHintNotThisMonth;
  else if (model_.Area() == "54" && Sbms() == 0 && DeclarationMode()) hint = kHintTibet;
  if (hint != nullptr) {
    lblHint->SetCaption(hint);
    pnlHint->SetVisible(true);
  }
  // A click on lblHqtsjfxx1 starts the special-payment fetch; without the setting that label and
  // its companions go, and the panel shrinks around the remaining text.
  if (!IsYes(SystemValue("ENABLE_CBDJSSHQ", ""))) {
    HideControl(lblHqtsjfxx);
    HideControl(lblHqtsjfxx1);
    HideControl(lblHint2);
    pnlHint->SetHeight(29);
    lblHint->SetLeft(41);
  }
}

void TfrmHdsbbbtx::LayoutHeader() {
  ShowHintPanel();
  model_.Switches().jjdwkz = IsYes(DifferValue("EnableSbfsbJjdwkz"));
  // Refresh reads the same setting again and tests the same two switches before it lays out the
  // conditions, so the tests have to agree.
  if (!model_.Switches().jjdwkz && DeclarationMode() && model_.Switches().singleChoice) {
    LayoutQueryConditions();
  } else {
    HideControl(shpSplit);
    HideControl(lblExpand);
    for (vcl::TControl* panel : {pnlSbjbjg, pnlDwbh, pnlSsq, pnlSjly, pnlZjtzlsh}) HideControl(panel);
    HideControl(btnSearch);
    HideControl(btnReset);
    pnlHead->SetHeight(kCollapsedHeaderHeight);
  }
  if (DeclarationMode()) LayoutDeclarationButtons();
  else LayoutDetailButtons();
  const bool switchShown = DeclarationMode() && model_.Switches().rowsToColumns;
  imgChangeDisp->SetVisible(switchShown);
  lblChangeDisp->SetVisible(switchShown);
  // lblExpand has its final place only now, as PlaceDivider moves it for the declaration buttons.
  imgChangeDisp->SetLeft(lblExpand->Left() + lblExpand->Width() + 32);
  lblChangeDisp->SetLeft(imgChangeDisp->Left() + imgChangeDisp->Width() + 4);
  pnlTj->SetVisible(DeclarationMode() && (Sbms() == 0 || Sbms() == 1));
}

void TfrmHdsbbbtx::LayoutDeclarationButtons() {
  HideControl(btnPrint);
  HideControl(btnExport);
  if (!model_.Switches().rowsToColumns) HideWithoutWidth(btnExpandMx);
  if (Sbms() != 0) {
    btnExpandMx->SetLeft(btnAllZgmx->Left());
    HideWithoutWidth(btnAllZgmx);
  }
  // Needs the visibility of the buttons settled, because hidden ones are left out of the measure.
  PlaceDivider();
  FillAgencies();
}

// The divider 12 pixels after the last shown button; the query-condition toggle and the display switch
// follow it.
void TfrmHdsbbbtx::PlaceDivider() {
  // The largest right edge counts, not the order of the list: with shown buttons ending at 200 and
  // 390 the divider stands at 402. With none shown it stands at 12.
  int right = 0;
  for (vcl::TControl* button : std::vector<vcl::TControl*>{btnDownload, btnTjsb, btnExportYclxx, btnAllZgmx,
                                                           btnExpandMx, btnCkkdjye}) {
    if (button->Visible()) right = std::max(right, button->Left() + button->Width());
  }
  shpSplit->SetLeft(right + 12);
  lblExpand->SetLeft(shpSplit->Left() + shpSplit->Width() + 28);
  imgChangeDisp->SetLeft(lblExpand->Left() + lblExpand->Width() + 32);
  lblChangeDisp->SetLeft(imgChangeDisp->Left() + imgChangeDisp->Width() + 4);
}

void TfrmHdsbbbtx::LayoutDetailButtons() {
  if (printFlag_ != 1) {
    HideControl(pnlHead);
    return;
  }
  btnPrint->SetLeft(btnDownload->Left());
  btnExport->SetLeft(btnTjsb->Left());
  for (vcl::TControl* button : std::vector<vcl::TControl*>{btnDownload, btnTjsb, btnExportYclxx, btnExpandMx,
                                                           btnAllZgmx}) {
    HideWithoutWidth(button);
  }
  btnPrint->SetVisible(true);
  btnExport->SetVisible(true);
}

void TfrmHdsbbbtx::FillAgencies() {
  FillAgencyChoices(*cbbSbjbjg);
  cbbSbjbjg->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSbjbjg);
  // Called by hand so that the unit numbers belong to entry 0, whatever the control does when its
  // index is set in code.
  cbbSbjbjgChange(cbbSbjbjg);
}

void TfrmHdsbbbtx::LayoutQueryConditions() {
  cbbSsqq->SetVisible(!model_.Switches().monthRange);
  for (vcl::TControl* control : std::vector<vcl::TControl*>{dtSsqq, lblTo, dtSsqz}) control->SetVisible(model_.Switches().monthRange);
  // Cuts the panel to the combo box, so the next panel follows at the usual gap; with a month
  // range the panel keeps its width.
  if (!model_.Switches().monthRange) pnlSsq->SetWidth(cbbSsqq->Left() + cbbSsqq->Width());
  const std::string sources = DataSources();
  pnlSbjbjg->SetVisible(model_.Area() != "32" && model_.Area() != "31");
  pnlDwbh->SetVisible(true);
  pnlSsq->SetVisible(model_.Area() != "32" || model_.Switches().monthRange);
  // "02" alone needs no choice of source and "01" alone has no use for the notice number; with
  // other values both panels show.
  pnlSjly->SetVisible(sources != "02");
  pnlZjtzlsh->SetVisible(sources != "01");
  std::vector<controls::TBrelPanel*> shown;
  for (controls::TBrelPanel* panel : {pnlSbjbjg, pnlDwbh, pnlSsq, pnlSjly, pnlZjtzlsh}) {
    if (panel->Visible()) shown.push_back(panel);
  }
  int left = kConditionsLeft;
  int top = kFirstLineTop;
  auto placeButtons = [&] {
    // left already includes the gap after the last panel; taking off 24 and adding 20 leaves 20
    // pixels before the search button.
    btnSearch->SetBounds(left - kPanelGap + 20, top, btnSearch->Width(), btnSearch->Height());
    btnReset->SetBounds(btnSearch->Left() + btnSearch->Width() + 10, top, btnReset->Width(), btnReset->Height());
  };
  // With more than three panels, the buttons follow the third and the rest start again at 40 on
  // the second line. Three panels of width 200 stand at 40, 264 and 488, left becomes 712 and the
  // search button goes to 708; a fourth panel stands at 40, top 114.
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i]->SetBounds(left, top, shown[i]->Width(), shown[i]->Height());
    left += shown[i]->Width() + kPanelGap;
    if (i == 2 && shown.size() > 3) {
      placeButtons();
      left = kConditionsLeft;
      top = kSecondLineTop;
    }
  }
  if (shown.size() <= 3) placeButtons();
  btnSearch->SetVisible(true);
  btnReset->SetVisible(true);
  const bool twoLines = shown.size() > 3;
  // Kept for lblExpandClick, which must know the line count when it expands later; a collapsed
  // header keeps its height here.
  pnlHead->SetTag(twoLines ? 1 : 0);
  if (lblExpand->Tag() == 1) pnlHead->SetHeight(twoLines ? kTwoLineHeaderHeight : kOneLineHeaderHeight);
}

void TfrmHdsbbbtx::lblExpandClick(vcl::TObject*) {
  const bool expand = lblExpand->Tag() == 0;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  // Collapsing hides no panel: the lines start at 78 and 114, below the collapsed height of 55, so
  // they are cut off but keep their values.
  if (!expand) pnlHead->SetHeight(kCollapsedHeaderHeight);
  else pnlHead->SetHeight(pnlHead->Tag() == 1 ? kTwoLineHeaderHeight : kOneLineHeaderHeight);
  pnlHead->Invalidate();
}

void TfrmHdsbbbtx::pnlHeadPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHead->Canvas();
  if (canvas == nullptr) return;
  // The Tag can still be 1 after LayoutHeader has hidden the toggle, so visibility is tested too.
  const bool expanded = lblExpand->Visible() && lblExpand->Tag() == 1;
  DrawHeaderFrame(*canvas, expanded, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor
