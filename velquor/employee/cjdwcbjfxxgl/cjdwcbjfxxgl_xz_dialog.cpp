/*
 * Lets the user pick construction projects and register their association with a tax authority and
 * office. The shared base makes the office pickers when first shown, lets the descendant prepare
 * its own controls, and then presets the pickers from the registration. On confirmation it asks
 * the descendant for the projects, sends them in one request and lets the descendant report the
 * answers. One descendant works from a list handed in by the caller, the other from its own
 * search. The two functions at the end must supply their data before the dialog is shown, because
 * the preparation reads it.
 */
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_xz_dialog.h"

#include <algorithm>

#include "common/base_view_accessors.h"
#include "common/log.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/ProjectAddDlg_bind.h"
#include "forms/frmCjdwcbjfxxgl_xz31_bind.h"
#include "forms/frmCjdwcbjfxxgl_xz_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/form_classes.h"
#include "velquor/employee/association_dialog_grids.h"
#include "velquor/employee/association_grid.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_xq_dialog.h"
#include "velquor/core/progress_display.h"
#include "velquor/employee/run_owned_dialog.h"
#include "velquor/employee/tax_office_pickers.h"

namespace velquor {

namespace {

// Three pairs of label and value widths, matching the three pairs in each row of
// UnassociatedProjectRows.
constexpr int kProjectLabelValueWidths[6] = {160, 140, 160, 140, 180, 160};
// FillResult supplies texts for the five columns from "社保经办机构" to "项目终止日期" only, in this order, so
// a change here needs the same change there.
const common::TGridTitle kFoundTitles[] = {
    {40, ""},           {40, "序号"},         {200, "社保经办机构"}, {100, "工程项目ID"},
    {200, "工程项目名称"}, {100, "项目开始日期"}, {100, "项目终止日期"}, {100, "操作"},
};

}  // namespace

// With total 5, accepted 2 and refusals "B", "a", "b", the reasons shrink to "B" and "a", are
// sorted to "a", "B", and the text reads "参保关联登记成功 2 条、失败 3 条：" followed by those two lines. The
// failure count comes from total minus accepted, not from the number of reasons, which may be
// smaller.
std::string ProjectAssociationOutcome(int total, int accepted, const std::vector<std::string>& refusals) {
  if (accepted == total) return kAssociatedText;
  std::vector<std::string> reasons;
  // The spelling met first is the one kept.
  for (const std::string& reason : refusals) {
    const bool known = std::any_of(reasons.begin(), reasons.end(),
                                   [&](const std::string& kept) { return rtl::SameText(kept, reason); });
    if (!known) reasons.push_back(reason);
  }
  std::stable_sort(reasons.begin(), reasons.end(),
                   [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; });
  std::string lines;
  for (const std::string& reason : reasons) lines += reason + "\r\n";
  if (accepted == 0) return kAssociationRefusedPrefix + lines;
  return rtl::Format("参保关联登记成功 %d 条、失败 %d 条：", {accepted, total - accepted}) + lines;
}

// --- what both adding dialogs share

TProjectAddDlg::TProjectAddDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindProjectAddDlg(*this);
}

// Defined here because the header only forward-declares TTaxOfficePickers, and unique_ptr needs
// the complete type to delete it. TfrmCjdwcbjfxxgl_xz31 does the same for its grid.
TProjectAddDlg::~TProjectAddDlg() = default;

const vcl::TComponentClass& TProjectAddDlg::StaticClass() {
  // Abstract: made only as one of its descendants.
  static const vcl::TComponentClass cls("TProjectAddDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TProjectAddDlg::LoadLayout() { LoadVelquorLayout(*this); }

void TProjectAddDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Placed by the width the form has after the inherited FormShow.
  PlaceButtonPair(*btnOK, *btnClose, Width());
  // Pickers and the descendant's controls are made at the first showing only; a further showing
  // just presets the pickers again.
  if (!pickers_) {
    pickers_ = std::make_unique<TTaxOfficePickers>(*this, *pnlSwjg);
    Prepare();
  }
  // Without a registration both codes are empty strings.
  pickers_->Preset(registration_ ? registration_->GetZgswjgDm() : std::string(),
                   registration_ ? registration_->GetZgswksDm() : std::string());
}

// The dialog closes only when Associate returns true; otherwise it stays open with the user's
// choices so they can be corrected and tried again. ClassType is virtual, so the log names the
// actual descendant.
void TProjectAddDlg::btnOKClick(vcl::TObject*) {
  common::LogEnter(std::string(ClassType().ClassName()) + ".btnOKClick");
  if (Associate()) SetModalResult(vcl::mrOk);
  common::LogLeave(std::string(ClassType().ClassName()) + ".btnOKClick");
}

void TProjectAddDlg::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// Returns true once the service has taken the request, even if it refused single projects; false
// means nothing was sent or the call failed, and keeps the dialog open. The tax office is checked
// before the descendant is asked, so the user gets one message at a time.
bool TProjectAddDlg::Associate() {
  if (!pickers_->Chosen()) {
    common::Warn(kNoTaxAuthorityText);
    return false;
  }
  const auto projects = ProjectsToAssociate();
  if (projects.empty()) return false;
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IGcxmgltjItems> list = service->NewGcxmgltjItems();
  for (const auto& project : projects) {
    rtl::ComPtr<common::IGcxmgltjItem> item = service->NewGcxmgltjItem();
    // The chosen authority and office are the same for the whole request; the four codes below
    // differ by project.
    item->SetZgswjgDm(TTaxOfficePickers::ChosenCode(pickers_->Authority()));
    item->SetZgswksDm(TTaxOfficePickers::ChosenCode(pickers_->Office()));
    item->SetSbywxtbm(project->GetSbywxtbm());
    item->SetSbjbjgDm(project->GetSbjbjgDm());
    item->SetDwbh(project->GetDwbh());
    item->SetGcxmId(project->GetGcxmid());
    list->Add(item.Get());
  }
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synGcxmgldjsqxxtj(common::GetIKjywrInfo()->GetDjxh(), list.Get(), progress.Get())) {
    common::Warn(ServiceErrorText(*service));
    return false;
  }
  // The answers are read from the same list that was sent, so it must not be rebuilt between the
  // call and this line.
  ShowOutcome(*list);
  return true;
}

// --- the standard form: one project chosen by its id

TfrmCjdwcbjfxxgl_xz::TfrmCjdwcbjfxxgl_xz(vcl::TComponent* owner) : TProjectAddDlg(owner) {
  // The base constructor has already bound the shared controls; this binds only the dialog's own.
  forms::BindfrmCjdwcbjfxxgl_xz(*this);
}

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_xz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_xz>("TfrmCjdwcbjfxxgl_xz", &TProjectAddDlg::StaticClass());
  return cls;
}

// The placeholder takes index 0, so project i of the list stands at index i + 1. A single project
// is preselected at index 1 and loaded at once; with none or several the placeholder stays
// selected and the user has to choose.
void TfrmCjdwcbjfxxgl_xz::Prepare() {
  infoGrid_ = MakeLabelValueGrid(*this, *pnlCbxx, 5, kProjectLabelValueWidths);
  cbbGcxmid->Items().Clear();
  cbbGcxmid->Items().Add(kChoosePlaceholder);
  const int32_t count = unassociated_ ? unassociated_->GetCount() : 0;
  for (int32_t i = 0; i < count; ++i) cbbGcxmid->Items().Add(unassociated_->GetGcxmwgljcxxItem(i)->GetGcxmid());
  cbbGcxmid->SetItemIndex(count == 1 ? 1 : 0);
  if (count == 1) LoadChosen();
  // Called directly so that the query button agrees with the index just set.
  cbbGcxmidChange(cbbGcxmid);
}

// Index 0 is the placeholder and a negative index means no selection; neither can be loaded.
void TfrmCjdwcbjfxxgl_xz::cbbGcxmidChange(vcl::TObject*) { btnQuery->SetEnabled(cbbGcxmid->ItemIndex() > 0); }

void TfrmCjdwcbjfxxgl_xz::btnQueryClick(vcl::TObject*) { LoadChosen(); }

// Undoes the shift made by the placeholder: index 3 loads entry 2. Changing the combo box alone
// leaves chosen_ as it was, so the project associated is the one last loaded into the grid, not
// the one merely selected.
void TfrmCjdwcbjfxxgl_xz::LoadChosen() {
  ProgressDisplay progress("正在处理", 100);
  const int index = cbbGcxmid->ItemIndex();
  chosen_ = unassociated_ && index > 0 ? unassociated_->GetGcxmwgljcxxItem(index - 1) : nullptr;
  if (!chosen_) return;
  // Confirmation becomes possible here, once there is a project to associate.
  btnOK->SetEnabled(true);
  FillLabelValueGrid(*infoGrid_, UnassociatedProjectRows(*chosen_, false));
}

std::vector<rtl::ComPtr<common::IGcxmwgljcxxItem>> TfrmCjdwcbjfxxgl_xz::ProjectsToAssociate() {
  if (!chosen_) return {};
  return {chosen_};
}

// This dialog sends one project, so only the first answer matters. If it is missing, the refusal
// prefix is shown without a reason.
void TfrmCjdwcbjfxxgl_xz::ShowOutcome(common::IGcxmgltjItems& answered) {
  rtl::ComPtr<common::IGcxmgltjItem> first = answered.GetGcxmgltjItem(0);
  if (first && first->GetCljgDm() == kAcceptedCode) common::Inform(kAssociatedText);
  else common::Inform(kAssociationRefusedPrefix + (first ? first->GetSbyy() : std::string()));
}

// --- area "31": projects searched by unit and contract number, ticked and associated together

TfrmCjdwcbjfxxgl_xz31::TfrmCjdwcbjfxxgl_xz31(vcl::TComponent* owner) : TProjectAddDlg(owner) {
  forms::BindfrmCjdwcbjfxxgl_xz31(*this);
}

TfrmCjdwcbjfxxgl_xz31::~TfrmCjdwcbjfxxgl_xz31() = default;

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_xz31::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_xz31>("TfrmCjdwcbjfxxgl_xz31", &TProjectAddDlg::StaticClass());
  return cls;
}

// The callbacks capture this, which holds because the dialog itself owns the grid. Both test
// found_, since it stays null until a search has succeeded.
void TfrmCjdwcbjfxxgl_xz31::Prepare() {
  found_ = nullptr;
  grid_ = std::make_unique<TAssociationGrid>(*this, *pnlCbxx, "TfrmCjdwcbjfxxgl_xz31", kFoundTitles);
  grid_->OnTicksChanged = [this](bool anyTicked) {
    // Switched off first, then on again only if there are results and at least one is ticked.
    btnOK->SetEnabled(false);
    if (found_ && found_->GetCount() > 0) btnOK->SetEnabled(anyTicked);
  };
  // The entry number is the index into found_ that FillResult stored with the row.
  grid_->OnLink = [this](int entry) {
    if (auto project = found_ ? found_->GetGcxmwgljcxxItem(entry) : nullptr) ShowCjdwcbxxDetails31(*project);
  };
}

// Unit number and contract number are both required; blanks around them are dropped first, so an
// entry of spaces counts as empty and no search is sent.
void TfrmCjdwcbjfxxgl_xz31::btnQueryClick(vcl::TObject*) {
  const std::string dwbh = rtl::Trim(edtDwbh->Text());
  const std::string xmhtbh = rtl::Trim(edtGcxmhtbh->Text());
  if (dwbh.empty()) {
    common::Inform("请输入单位编号");
    return;
  }
  if (xmhtbh.empty()) {
    common::Inform("请输入工程项目合同编号");
    return;
  }
  auto service = common::GetICbjfxxglIntf();
  // The search fills a fresh list, and found_ is replaced only after success. After a failed
  // search the rows on screen and found_ still belong together, and ticked entries keep pointing
  // at the right projects.
  rtl::ComPtr<common::IGcxmwgljcxxItems> found = service->NewGcxmwgljcxxItems();
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synGcxmgsbxdglcbxxCx(dwbh, xmhtbh, found, progress.Get())) {
    common::Inform(ServiceErrorText(*service));
    return;
  }
  found_ = found;
  FillResult();
}

// Needs found_ to be set, which the search does just before. Ticks on the former rows no longer
// count, so confirmation is switched off until something is ticked anew; an empty answer leaves it
// off.
void TfrmCjdwcbjfxxgl_xz31::FillResult() {
  btnOK->SetEnabled(false);
  std::vector<TAssociationGrid::Row> rows;
  for (int32_t i = 0; i < found_->GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmwgljcxxItem> project = found_->GetGcxmwgljcxxItem(i);
    // The leading i ties the row to its entry in found_; TickedEntries and OnLink hand it back.
    rows.push_back({i, {AgencyName(project->GetSbjbjgDm()), project->GetGcxmid(), project->GetGcxmmc(),
                        project->GetXmksrq(), project->GetXmjsrq()}});
  }
  grid_->Fill(rows);
}

// The warning is given here because the base stops silently on an empty result. Clones are
// returned, so the request is built from separate objects rather than those in found_.
std::vector<rtl::ComPtr<common::IGcxmwgljcxxItem>> TfrmCjdwcbjfxxgl_xz31::ProjectsToAssociate() {
  std::vector<rtl::ComPtr<common::IGcxmwgljcxxItem>> ticked;
  for (int entry : grid_->TickedEntries()) {
    if (found_) ticked.push_back(found_->GetGcxmwgljcxxItem(entry)->Clone());
  }
  if (ticked.empty()) common::Warn("请选择待关联参保登记信息");
  return ticked;
}

// Sorts the answers into accepted ones and reasons for refusal. Of four answers with three
// accepted, the outcome text gets 4, 3 and a single reason.
void TfrmCjdwcbjfxxgl_xz31::ShowOutcome(common::IGcxmgltjItems& answered) {
  int accepted = 0;
  std::vector<std::string> refusals;
  for (int32_t i = 0; i < answered.GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmgltjItem> item = answered.GetGcxmgltjItem(i);
    if (item->GetCljgDm() == kAcceptedCode) ++accepted;
    else refusals.push_back(item->GetSbyy());
  }
  common::Inform(ProjectAssociationOutcome(answered.GetCount(), accepted, refusals));
}

// Column widths are saved before the inherited handler runs, while the grid still exists. A dialog
// that was never shown has no grid, as Prepare runs from FormShow.
void TfrmCjdwcbjfxxgl_xz31::FormDestroy(vcl::TObject* sender) {
  if (grid_) grid_->SaveWidths();
  TProjectAddDlg::FormDestroy(sender);
}

// Both setters must run before ShowModal, because Prepare fills the combo box from the list and
// FormShow presets the pickers from the registration. True means the request went through, not
// that the project was accepted.
bool AddCjdwAssociation(common::IGcxmdjxxItem* registration, common::IGcxmwgljcxxItems& unassociated) {
  return RunOwnedDialog<TfrmCjdwcbjfxxgl_xz>([&](TfrmCjdwcbjfxxgl_xz& dialog) {
    dialog.SetRegistration(registration);
    dialog.SetUnassociated(&unassociated);
    return dialog.ShowModal() == vcl::mrOk;
  });
}

// Takes no project list, as the projects are searched for inside the dialog.
bool AddCjdwAssociation31(common::IGcxmdjxxItem* registration) {
  return RunOwnedDialog<TfrmCjdwcbjfxxgl_xz31>([&](TfrmCjdwcbjfxxgl_xz31& dialog) {
    dialog.SetRegistration(registration);
    return dialog.ShowModal() == vcl::mrOk;
  });
}

}  // namespace velquor
