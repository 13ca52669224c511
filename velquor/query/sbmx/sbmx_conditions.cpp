// The conditions of the declaration-detail view: its switches, the header's arrangement, the reset, the
// checks and the condition the store is asked with.
#include <initializer_list>

#include "common/cfg_util.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/virtual_string_tree.h"
#include "host/company_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/core/view_look.h"
#include "velquor/query/sbmx/sbmx_view.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/pop_group_tree.h"

namespace velquor {

namespace {

constexpr int kConditionComboWidth = 240;
constexpr int kHzlHeaderHeight = 181;
constexpr int kOwnDateLineDrop = 2;
// fzid when there is no picker (without a choice the picker gives -1).
constexpr int kNoGroupPicker = -99;

// Moves a line of controls by one common delta, so that small differences in height between labels
// and edits survive. Null entries are skipped because groupTree_ is null when there is no
// grouping.
void ShiftControls(std::initializer_list<vcl::TControl*> line, int delta) {
  for (vcl::TControl* control : line) {
    if (control != nullptr) control->SetTop(control->Top() + delta);
  }
}

void HideAll(std::initializer_list<vcl::TControl*> controls) {
  for (vcl::TControl* control : controls) control->SetVisible(false);
}

std::string EditMonthText(const controls::TjwQuillonDateEdit& edit) {
  return rtl::FormatDateTime("yyyy-mm", edit.Date());
}

std::string EditDayText(const controls::TjwQuillonDateEdit& edit) {
  return rtl::FormatDateTime("yyyy-mm-dd", edit.Date());
}

// An emptied date edit means that the user sets no such condition; its Date() is not to be read
// then.
bool HoldsText(const controls::TjwQuillonDateEdit& edit) { return !edit.Text().empty(); }

}  // namespace

// Has to run before LayoutConditions, which arranges the header by these switches; the export
// reads them too.
void TfrmSbmxcx::ReadSwitches() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // Area "4403" keeps the plain list even when EnableHzl is on.
  switches_.hzlMode = IsYes(DifferValue("EnableHzl")) && area != "4403";
  switches_.showXzlx = IsYes(DifferValue("showXzlx"));
  switches_.noGrouping = common::GetICompanyService()->EmployeeListOff(common::GetIKjywrInfo()->GetDjxh(), "");
  switches_.splitStore = common::TCfgUtil::IsFk();
}

// The period edits start in the current month, and the declaration dates span it from first to
// last day. DateOf cuts the time of day that EndOfTheMonth carries.
void TfrmSbmxcx::SetInitialDates() {
  const double today = rtl::DateOf(rtl::Now());
  dtSbyf->SetDate(today);
  dtSbyfEnd->SetDate(today);
  dtSbrqq->SetDate(rtl::StartOfTheMonth(today));
  dtSbrqz->SetDate(rtl::DateOf(rtl::EndOfTheMonth(today)));
  for (controls::TjwQuillonDateEdit* edit : {dtSbyf, dtSbyfEnd, dtSbrqq, dtSbrqz}) {
    SetDateEditFont(*edit, "微软雅黑", kHouseDateFontSize, kHouseTextColor);
  }
}

// Works on the controls' current positions, step by step, so the order matters and a second run
// would shift the lines again. The group tree is created first, so that it can move with the
// payment-type line.
void TfrmSbmxcx::LayoutConditions() {
  const bool grouping = !switches_.noGrouping && !switches_.splitStore;
  if (grouping) {
    PlaceGroupTree();
  } else {
    lbl11->SetVisible(false);
    // Without a group tree its place is free, and the insurance type moves into that column.
    // Column 4 of the list is the group column and goes as well.
    lblXzlx->SetLeft(lblZjlx->Left());
    cbbXzlxdm->SetLeft(cbbZjlx->Left());
    vtMain->Header().Column(4).SetVisible(false);
  }
  // One month instead of a range: the first edit takes the full width, and the visible star makes
  // CheckConditions insist on a month.
  if (switches_.splitStore) {
    lblZhi->SetVisible(false);
    dtSbyfEnd->SetVisible(false);
    dtSbyf->SetWidth(kConditionComboWidth);
    lblStar->SetVisible(true);
  }
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  if (switches_.hzlMode || switches_.showXzlx) {
    HideAll({lblZsxm, cbbZsxmdm, lblZspm, cbbZspmdm, lblZszm, cbbZszmdm});
    // Kept before the name line moves, since the payment-type line is to land where the name line
    // was. With levy, name and payment lines at 40, 70 and 100, the name line moves by -30 to 40
    // and the payment line by -30 to 70.
    const int nameLineTop = cbbZjlx->Top();
    ShiftControls({lblXm, edtXm, lblZjlx, cbbZjlx, lblZjhm, edtZjhm}, cbbZsxmdm->Top() - nameLineTop);
    ShiftControls({lblJflx, cbbJflx, lbl11, groupTree_, lblXzlx, cbbXzlxdm, lblSbrq, dtSbrqq, lblSbrqZhi, dtSbrqz},
                  nameLineTop - cbbJflx->Top());
  }
  // The rows-to-columns grid is not there yet: its mode keeps the plain list.
  vtMain->SetVisible(true);
  // The rows-to-columns mode wins over showXzlx: with both on, the insurance-type choice stays
  // hidden.
  const bool typeShown = switches_.showXzlx && !switches_.hzlMode;
  lblXzlx->SetVisible(typeShown);
  cbbXzlxdm->SetVisible(typeShown);
  if (typeShown) {
    FillInsuranceTypes();
    // The dates take a line of their own under the payment-type line, in the first column.
    const int top = cbbJflx->Top() + (cbbJflx->Top() - cbbZjlx->Top()) + kOwnDateLineDrop;
    // The new top is one line spacing below the payment-type line plus 2: with the name line at 40
    // and the payment line at 70 it is 70 + 30 + 2 = 102. One shift for all four controls keeps
    // their offsets to each other.
    const int shift = top - dtSbrqq->Top();
    ShiftControls({lblSbrq, dtSbrqq, lblSbrqZhi, dtSbrqz}, shift);
    lblSbrq->SetLeft(lblFkssq->Left());
    dtSbrqq->SetLeft(dtSbyf->Left());
    lblSbrqZhi->SetLeft(lblZhi->Left());
    dtSbrqz->SetLeft(dtSbyfEnd->Left());
  }
  if (switches_.hzlMode) pnlTop->SetHeight(kHzlHeaderHeight);
}

// Sits on the payment-type line under the document-type box, so cbbJflx must still be at its
// original top, or at least move together with the tree afterwards. The form owns the tree.
void TfrmSbmxcx::PlaceGroupTree() {
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlTop);
  groupTree_->SetBounds(cbbZjlx->Left(), cbbJflx->Top(), kConditionComboWidth, cbbJflx->Height());
}

// Puts the header back to its starting conditions without searching. The dependent lists are
// refilled with empty codes, so they no longer reflect the unit and levy item chosen before.
void TfrmSbmxcx::btnResetClick(vcl::TObject*) {
  const double today = rtl::DateOf(rtl::Now());
  dtSbyf->SetDate(today);
  dtSbyfEnd->SetDate(today);
  for (controls::TNuvComboBox* box : {cbbDwsbbm, cbbZsxmdm, cbbZjlx, cbbJflx}) {
    // An empty list has no entry 0 to select, for example after a failed lookup.
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
  edtXm->SetText("");
  edtZjhm->SetText(kSbmxNumberHint);
  FillAgencies("");
  FillLevySubItems("", "", "");
  FillLevyDetails("", "", "", "");
  if (groupTree_ != nullptr) groupTree_->ClearSelection();
  dtSbrqq->SetDate(rtl::StartOfTheMonth(today));
  dtSbrqz->SetDate(rtl::DateOf(rtl::EndOfTheMonth(today)));
}

// The hint is real text in the edit, not a painted placeholder, so it has to go on entry and come
// back on leaving an empty field; BuildCondition filters it out.
void TfrmSbmxcx::edtZjhmEnter(vcl::TObject*) {
  if (edtZjhm->Text() == kSbmxNumberHint) edtZjhm->SetText("");
}

void TfrmSbmxcx::edtZjhmExit(vcl::TObject*) {
  if (rtl::Trim(edtZjhm->Text()).empty()) edtZjhm->SetText(kSbmxNumberHint);
}

// Warns about the first failing check and returns false. A date range with one open end passes,
// and so does a range of a single day, as only whole days are compared.
bool TfrmSbmxcx::CheckConditions() {
  auto ui = common::GetIUIService();
  if (lblStar->Visible() && !HoldsText(*dtSbyf)) {
    ui->ShowWarning("请选择费款所属期。", 0);
    return false;
  }
  if (HoldsText(*dtSbrqq) && HoldsText(*dtSbrqz) && rtl::DateOf(dtSbrqz->Date()) < rtl::DateOf(dtSbrqq->Date())) {
    ui->ShowWarning("申报日期起不能大于申报日期止。", 0);
    return false;
  }
  return true;
}

// Two ways of saying "no condition" occur here: ssqq, jhsx, sbrqq and sbrqz are left out, while
// the other unset texts are stored as empty strings.
nlohmann::json TfrmSbmxcx::BuildCondition() const {
  nlohmann::json condition = nlohmann::json::object();
  if (HoldsText(*dtSbyf)) condition["ssqq"] = EditMonthText(*dtSbyf);
  // A hidden end month counts as empty even though the edit still holds a date, so the
  // single-month layout sends just ssqq.
  condition["ssqz"] = dtSbyfEnd->Visible() && HoldsText(*dtSbyfEnd) ? EditMonthText(*dtSbyfEnd) : std::string();
  condition["sbjbjgdm"] = ChoiceCode(*cbbSbjbjg);
  condition["dwsbbm"] = ChosenUnit();
  condition["zsxmdm"] = ChoiceCode(*cbbZsxmdm);
  condition["zspmdm"] = ChoiceCode(*cbbZspmdm);
  condition["zszmdm"] = ChoiceCode(*cbbZszmdm);
  condition["zjlx"] = ChoiceCode(*cbbZjlx);
  const std::string number = rtl::Trim(edtZjhm->Text());
  condition["zjhm"] = number == kSbmxNumberHint ? std::string() : number;
  condition["xm"] = rtl::Trim(edtXm->Text());
  condition["sbzt"] = "1,5";
  if (const std::string jhsx = ChoiceCode(*cbbJflx); !jhsx.empty()) condition["jhsx"] = jhsx;
  // The insurance-type entry is "xzlxdm=sylxdm".
  const std::string entry = ChoiceCode(*cbbXzlxdm);
  const size_t equals = entry.find('=');
  // "A=B" gives xzlxdm "A" and sylxdm "B". Without an equals sign find returns npos, so substr
  // takes the whole entry as xzlxdm and sylxdm is empty; an empty choice leaves both empty.
  condition["xzlxdm"] = entry.substr(0, equals);
  condition["sylxdm"] = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
  condition["fzid"] = groupTree_ != nullptr ? groupTree_->PickedGroupId() : kNoGroupPicker;
  if (HoldsText(*dtSbrqq)) condition["sbrqq"] = EditDayText(*dtSbrqq);
  if (HoldsText(*dtSbrqz)) condition["sbrqz"] = EditDayText(*dtSbrqz);
  return condition;
}

}  // namespace velquor
