/*
 * Shows the insured projects of the company's current registration and lets the user add or
 * release associations. LoadRegistrations settles current_, and Search turns its projects into
 * shown_ and the grid's rows. The entry numbers in the grid are indexes into shown_, so the two
 * must change together. Details and releases find their projects through these numbers, and an
 * added association leads to a full reload.
 */
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_view.h"

#include <vector>

#include "common/base_view_accessors.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmCjdwcbjfxxglView_bind.h"
#include "rtl/strings.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/association_grid.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"

namespace velquor {

namespace {

// Runs during static initialization, which registers the view without a call from elsewhere; the
// constant only gives the lambda a place to run.
[[maybe_unused]] const bool cjdwcbjfxxglViewRegistered = [] {
  RegisterViewClass(&TfrmCjdwcbjfxxglView::StaticClass(), ViewId(kCjdwcbjfxxglMenuCode));
  return true;
}();

constexpr char kSearchArea[] = "31";

// The first two columns and the last belong to the grid itself; the six between them must match
// the order of the texts that Search supplies.
const common::TGridTitle kProjectAssociationTitles[] = {
    {50, ""},           {80, "序号"},         {240, "社保经办机构"}, {120, "单位编号"}, {120, "工程项目ID"},
    {200, "工程项目名称"}, {120, "项目开始日期"}, {120, "项目终止日期"}, {100, "操作"},
};

}  // namespace

TfrmCjdwcbjfxxglView::TfrmCjdwcbjfxxglView(vcl::TComponent* owner, const std::string& params)
    : TAssociationViewBase(owner, params) {
  forms::BindfrmCjdwcbjfxxglView(*this);
}

const TViewClass& TfrmCjdwcbjfxxglView::StaticClass() {
  // Built on first use, so it is ready even when the registration above asks for it during static
  // initialization.
  static const auto cls =
      MakeViewClass<TfrmCjdwcbjfxxglView>("TfrmCjdwcbjfxxglView", &TAssociationViewBase::StaticClass());
  return cls;
}

std::span<const common::TGridTitle> TfrmCjdwcbjfxxglView::GridTitles() const { return kProjectAssociationTitles; }

bool TfrmCjdwcbjfxxglView::LoadRegistrations() {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IGcxmdjxxItems> all = service->NewGcxmdjxxItems();
  rtl::ComPtr<common::IGcxmdjxxItems> candidates = service->NewGcxmdjxxItems();
  auto company = common::GetIKjywrInfo();
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  // all_ and current_ are replaced only after the query succeeds, so a failed reload leaves the
  // earlier ones in place.
  if (!service->synGcxmgsbxcbdjxxCx(company->GetDjxh(), all, progress.Get())) {
    common::Inform(ServiceErrorText(*service));
    return false;
  }
  all_ = all;
  const std::string zgswjg = company->GetZgswjg();
  for (int32_t i = 0; i < all_->GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmdjxxItem> registration = all_->GetGcxmdjxxItem(i);
    // Only registrations that are not deregistered and belong to the company's own authority can
    // become current.
    if (registration->GetJfrztDm() != kDeregisteredPayer && registration->GetZgswjgDm() == zgswjg) {
      candidates->Add(registration->Clone().Get());
    }
  }
  Grid()->Clear();
  // On a reload the user is not asked again: the registration is looked up by authority. If it is
  // gone, a new item takes its place, so current_ stays set and the load still succeeds.
  if (current_) {
    rtl::ComPtr<common::IGcxmdjxxItem> again = candidates->FindByTaxOffice(zgswjg);
    current_ = again ? again->Clone() : service->NewGcxmdjxxItem();
    return true;
  }
  if (candidates->GetCount() == 0) {
    common::Inform(kNoValidRegistrationText);
    return false;
  }
  int index = 0;
  // A single candidate is taken without asking, with index still 0. When the dialog returns false,
  // the load fails and current_ stays unset.
  if (candidates->GetCount() > 1 && !SelectCjdwdjxx(*candidates, index)) return false;
  current_ = candidates->GetGcxmdjxxItem(index)->Clone();
  return true;
}

void TfrmCjdwcbjfxxglView::CurrentFacts(std::string& jfrzt, std::string& zgswjgMc, std::string& zgswksMc) const {
  // current_ must be set here; ShowUnitInfo asks HasCurrent before it calls.
  jfrzt = current_->GetJfrztDm();
  zgswjgMc = current_->GetZgswjgMc();
  zgswksMc = current_->GetZgswksMc();
}

void TfrmCjdwcbjfxxglView::Search() {
  // The grid is emptied before shown_ changes, so no old row can point into the new list.
  StartSearch();
  rtl::ComPtr<common::IGcxmcbxxItems> list = current_ ? current_->GetGcxmCbxxList() : nullptr;
  const std::string id = rtl::Trim(edtGcxmid->Text());
  const std::string name = rtl::Trim(edtGcxmmc->Text());
  // Without a project list an empty one stands in, so the loop below needs no null check. Two
  // empty search boxes show the whole list.
  if (!list) shown_ = common::GetICbjfxxglIntf()->NewGcxmcbxxItems();
  else shown_ = id.empty() && name.empty() ? list->Clone() : list->SelectByProject(id, name);
  std::vector<TAssociationGrid::Row> rows;
  for (int32_t i = 0; i < shown_->GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmcbxxItem> item = shown_->GetGcxmcbxxItem(i);
    // Skipped items use up an index but no row: if item 1 of three is skipped, grid rows 1 and 2
    // carry entries 0 and 2.
    if (!rtl::SameText(item->GetYxbz(), "Y")) continue;
    std::string start, end;
    FirstTypeDates(*item, start, end);
    rows.push_back({i, {AgencyName(item->GetSbjbjgDm()), item->GetDwbh(), item->GetGcxmId(), item->GetGcxmMc(),
                        start, end}});
  }
  Grid()->Fill(rows);
}

void TfrmCjdwcbjfxxglView::ClearSearchBoxes() {
  edtGcxmid->SetText("");
  edtGcxmmc->SetText("");
}

void TfrmCjdwcbjfxxglView::ShowDetails(int entry) {
  // shown_ is null until the first search.
  if (auto item = shown_ ? shown_->GetGcxmcbxxItem(entry) : nullptr) ShowCjdwcbxxDetails(*item);
}

rtl::ComPtr<common::IGcxmcbxxItems> TfrmCjdwcbjfxxglView::CollectChecked() const {
  rtl::ComPtr<common::IGcxmcbxxItems> ticked = common::GetICbjfxxglIntf()->NewGcxmcbxxItems();
  // Copies are collected, so the list for the release does not depend on shown_, which a reload
  // replaces.
  for (int entry : Grid()->TickedEntries()) ticked->Add(shown_->GetGcxmcbxxItem(entry)->Clone().Get());
  return ticked;
}

void TfrmCjdwcbjfxxglView::AddAssociation() {
  // In this area the dialog searches for the projects itself, so no list is fetched beforehand.
  if (CurrentAreaCode() == kSearchArea) {
    if (AddCjdwAssociation31(current_.Get())) AfterChange();
    return;
  }
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IGcxmwgljcxxItems> list = service->NewGcxmwgljcxxItems();
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synGcxmgsbxwglcbxxCx(common::GetIKjywrInfo()->GetDjxh(), list, progress.Get())) {
    common::Inform(ServiceErrorText(*service));
    return;
  }
  if (list->GetCount() == 0) {
    common::Inform(kNoUnassociatedText);
    return;
  }
  if (AddCjdwAssociation(current_.Get(), *list)) AfterChange();
}

void TfrmCjdwcbjfxxglView::AfterChange() {
  // The view's own data is reloaded before the contribution information is refreshed.
  ReloadAll();
  RefreshContributionInfo();
}

void TfrmCjdwcbjfxxglView::ReleaseTicked() {
  common::LogEnter("TfrmCjdwcbjfxxgl.btnJcglClick");
  rtl::ComPtr<common::IGcxmcbxxItems> ticked = CollectChecked();
  if (ConfirmCjdwRelease(*ticked)) {
    // The count is read after the dialog, which is given the list itself, so it reflects the list
    // as the dialog leaves it.
    if (ticked->GetCount() == 0) common::Inform("请勾选列表中需要解除关联的单位参保信息");
    else Release(*ticked);
  }
  // Both outcomes reach this line; an early return added above would leave the LogEnter without
  // its partner.
  common::LogLeave("TfrmCjdwcbjfxxgl.btnJcglClick");
}

}  // namespace velquor
