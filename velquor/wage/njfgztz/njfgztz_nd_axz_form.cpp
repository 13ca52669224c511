/*
 * Turns the by-type new-hire wage view into the one for adjusting wages in an effective year, by
 * replacing its service, grid layout, dialogs and closing rules. Loading, collecting ticked
 * persons and submitting stay with the base class, which reaches the service through OpenKind.
 * Staged rows are emptied before the first load and, after a question, on closing.
 */
#include "velquor/wage/njfgztz/njfgztz_nd_axz_form.h"

#include "common/annual_wage_accessors.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgztz_nd_axz_bind.h"
#include "vcl/controls/panel.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/njfgz_pltj_nd_form.h"
#include "velquor/wage/njfgztz/njfgztz_dglr_nd_axz_form.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/wage/wage_type_grid.h"
#include "velquor/wage/wage_view_texts.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool njfgztzNdAxzViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgztz_nd_axz::StaticClass(), ViewId(kNjfgztzNdAxzMenuCode));
  return true;
}();

constexpr char kAdjustTypeSubmitRoutine[] = "TfrmNjfgztz_nd_axz.btnSubmitClick";
constexpr char kAdjustPersonViewFunction[] = "M7300-01-03-01-05";

}  // namespace

TfrmNjfgztz_nd_axz::TfrmNjfgztz_nd_axz(vcl::TComponent* owner, const std::string& params)
    : TfrmNjfgz_rc_axz(owner, params) {
  forms::BindfrmNjfgztz_nd_axz(*this);
}

const TViewClass& TfrmNjfgztz_nd_axz::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgztz_nd_axz>("TfrmNjfgztz_nd_axz", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

rtl::ComPtr<host::InjfgzIntf> TfrmNjfgztz_nd_axz::OpenKind() { return common::GetInjfgztz_nd_axzIntf(); }

// The argument isn't used: the type names come from the adjustment service's own second type
// codes. The line column appears under the same condition that gives a person several lines in
// RowsPerPerson, so the two must change together.
WageTypeGridLayout TfrmNjfgztz_nd_axz::GridLayout(const std::string&) {
  std::string organCodes;
  common::GetInjfgztz_nd_axzIntf()->GetSecondTypeCodes(organCodes);
  WageTypeGridLayout layout;
  layout.withMonths = false;
  layout.withLineColumn = Rows().ShowsFeeAmounts();
  layout.typeColumnWidth = kWageTypeColumnWidth;
  layout.organNames = WageTypeNames(organCodes);
  return layout;
}

// With fee amounts shown, 10 persons take 30 grid rows; without them, 10.
int TfrmNjfgztz_nd_axz::RowsPerPerson() { return Rows().ShowsFeeAmounts() ? 3 : 1; }

std::vector<vcl::TControl*> TfrmNjfgztz_nd_axz::ToolbarControls() {
  std::vector<vcl::TControl*> controls = TfrmNjfgz_rc_axz::ToolbarControls();
  std::string organFilter;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_JFGZ_FILTER_JGSYDWXZ", "", organFilter);
  // Only the exact value "Y" shows the button; an empty or other setting hides it. It joins the
  // base's toolbar controls, at the end, only when visible.
  btnLoadJggz->SetVisible(organFilter == "Y");
  if (btnLoadJggz->Visible()) controls.push_back(btnLoadJggz);
  return controls;
}

void TfrmNjfgztz_nd_axz::Shown() {
  if (CurrentAreaCode() == "32") pnlMode->SetVisible(false);
  rtl::ComPtr<host::IAdjustYearInfo> info;
  Kind().GetAdjustYearInfo(info);
  std::string year;
  // Without year information the caption keeps just its label.
  if (info) info->GetYear(year);
  lblJfnd->SetCaption("生效年度：" + year);
}

// Runs ahead of the first page, so rows staged earlier don't appear in it.
void TfrmNjfgztz_nd_axz::BeforeFirstLoad() { Kind().ClearStagedRows(nullptr); }

// The single entry reloads the page whether or not its dialog saved. Batch add hands the annual
// batch dialog to the base's BatchAddPersons.
void TfrmNjfgztz_nd_axz::AddMenuSelected(const std::string& entry) {
  if (entry == "add_single") {
    ExecNjfgztzDglrNdAxz();
    LoadStagedPage();
  }
  if (entry == "batch_add") BatchAddPersons(ShowNjfgz_pltj_nd);
}

const char* TfrmNjfgztz_nd_axz::PersonViewFunction() const { return kAdjustPersonViewFunction; }

// The values were written with every page: the columns only show.
void TfrmNjfgztz_nd_axz::btnLoadJggzClick(vcl::TObject*) { TypeGrid().ShowOrganColumns(true); }

void TfrmNjfgztz_nd_axz::btnBatchUpdateClick(vcl::TObject*) {
  // The callback accepts whatever persons it is given, so this view adds no condition of its own
  // to the change.
  ModifyWithoutMonths([](host::Injfgz_rykzItems&) { return true; });
}

void TfrmNjfgztz_nd_axz::btnSubmitClick(vcl::TObject*) {
  common::LogEnter(kAdjustTypeSubmitRoutine);
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  WageSubmissionEnding ending;
  // Leaving after the submission goes through CanCloseQuery, so a "no" there keeps the view open
  // with its remaining rows.
  ending.mayLeave = [this] {
    bool canClose = true;
    CanCloseQuery(this, canClose);
    return canClose;
  };
  SubmitPersons(*persons, kAdjustTypeSubmitRoutine, ending);
}

// The base decides first, and its refusal ends the matter. With no persons shown the view closes
// unasked; otherwise "yes" clears the staged rows and "no" keeps the view open.
void TfrmNjfgztz_nd_axz::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  TfrmNjfgz_rc_axz::CanCloseQuery(sender, canClose);
  if (!canClose || ShownPersons() == 0) return;
  canClose = common::GetIUIService()->AskYesNo(kClearStagedQuestion, 0);
  if (canClose) Kind().ClearStagedRows(nullptr);
}

}  // namespace velquor
