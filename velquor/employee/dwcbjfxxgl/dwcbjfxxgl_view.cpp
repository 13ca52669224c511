/*
 * Lists the insurance registrations associated with one of the company's tax registrations and
 * lets the user search, inspect and tick them. LoadRegistrations fetches everything into all_ and
 * settles on current_; Search then filters current_'s units into shown_ and fills the grid. Each
 * grid row carries its index in shown_, which ShowDetails and CollectChecked use to get back to
 * the item. The grid and shown_ therefore have to be replaced together.
 */
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_view.h"

#include <vector>

#include "common/base_view_accessors.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmDwcbjfxxgl_bind.h"
#include "rtl/strings.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/association_grid.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/dw_association_dialogs.h"

namespace velquor {

namespace {

// Runs during static initialisation, so the view is registered under its menu code without anyone
// calling into this file; the variable exists only to trigger it.
[[maybe_unused]] const bool dwcbjfxxglViewRegistered = [] {
  RegisterViewClass(&TfrmDwcbjfxxgl::StaticClass(), ViewId(kDwcbjfxxglMenuCode));
  return true;
}();

// Search supplies six cells, for the unit number through the address; the first two columns and
// the last get none from it.
const common::TGridTitle kUnitAssociationTitles[] = {
    {50, ""},          {80, "序号"},       {120, "单位编号"}, {240, "社保经办机构"}, {240, "登记注册地所在行政区划"},
    {120, "联系人姓名"}, {120, "联系电话"}, {240, "联系地址"}, {100, "操作"},
};

}  // namespace

TfrmDwcbjfxxgl::TfrmDwcbjfxxgl(vcl::TComponent* owner, const std::string& params)
    : TAssociationViewBase(owner, params) {
  forms::BindfrmDwcbjfxxgl(*this);
}

const TViewClass& TfrmDwcbjfxxgl::StaticClass() {
  static const auto cls = MakeViewClass<TfrmDwcbjfxxgl>("TfrmDwcbjfxxgl", &TAssociationViewBase::StaticClass());
  return cls;
}

std::span<const common::TGridTitle> TfrmDwcbjfxxgl::GridTitles() const { return kUnitAssociationTitles; }

// Returns true once current_ is set. The first load may ask the user to choose; a reload does not.
bool TfrmDwcbjfxxgl::LoadRegistrations() {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwdjxxItems> all = service->NewDwdjxxItems();
  rtl::ComPtr<common::IDwdjxxItems> candidates = service->NewDwdjxxItems();
  auto company = common::GetIKjywrInfo();
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synDwDjCbxxXz2(company->GetDjxh(), all, progress.Get())) {
    common::Inform(ServiceErrorText(*service));
    return false;
  }
  // Replaced only after a successful query, so a failure keeps the former data. It holds every
  // registration, not just the candidates, as RefreshContributionInfo sends them all.
  all_ = all;
  const std::string zgswjg = company->GetZgswjg();
  for (int32_t i = 0; i < all_->GetCount(); ++i) {
    rtl::ComPtr<common::IDwdjxxItem> registration = all_->GetDwdjxxItem(i);
    // A candidate is not deregistered and belongs to the company's own tax office.
    if (registration->GetJfrztDm() != kDeregisteredPayer && registration->GetZgswjgDm() == zgswjg) {
      candidates->Add(registration->Clone().Get());
    }
  }
  Grid()->Clear();
  if (current_) {
    rtl::ComPtr<common::IDwdjxxItem> again = candidates->FindByTaxOffice(zgswjg);
    // On a reload a registration that is no longer a candidate gives way to a new, empty item, so
    // current_ does not return to null and the load still succeeds.
    current_ = again ? again->Clone() : service->NewDwdjxxItem();
    return true;
  }
  if (candidates->GetCount() == 0) {
    common::Inform(kNoValidRegistrationText);
    return false;
  }
  int index = 0;
  // A single candidate is taken without asking, with index 0. Cancelling the choice leaves
  // current_ null, so the next load starts afresh.
  if (candidates->GetCount() > 1 && !SelectDwdjxx(*candidates, index)) return false;
  current_ = candidates->GetDwdjxxItem(index)->Clone();
  return true;
}

// Dereferences current_ untested, so it may be called only after LoadRegistrations has returned
// true.
void TfrmDwcbjfxxgl::CurrentFacts(std::string& jfrzt, std::string& zgswjgMc, std::string& zgswksMc) const {
  jfrzt = current_->GetJfrztDm();
  zgswjgMc = current_->GetZgswjgMc();
  zgswksMc = current_->GetZgswksMc();
}

void TfrmDwcbjfxxgl::Search() {
  StartSearch();
  // Without a registration, or with one that has no units, the list is null and shown_ becomes an
  // empty list below.
  rtl::ComPtr<common::IDwcbxxItems> list = current_ ? current_->GetDwCbxxList() : nullptr;
  const std::string text = rtl::Trim(edtDwbh->Text());
  if (!list) shown_ = common::GetICbjfxxglIntf()->NewDwcbxxItems();
  else shown_ = text.empty() ? list->Clone() : list->SelectByDwsbbmPart(text);
  std::vector<TAssociationGrid::Row> rows;
  for (int32_t i = 0; i < shown_->GetCount(); ++i) {
    rtl::ComPtr<common::IDwcbxxItem> item = shown_->GetDwcbxxItem(i);
    // Skipped entries still use up their index: if the second of three is not "Y", the rows carry
    // 0 and 2. Numbering the rows anew would open or release the wrong unit.
    if (!rtl::SameText(item->GetYxbz(), "Y")) continue;
    rows.push_back({i,
                    {item->GetDwsbbm(), AgencyName(item->GetSbjbjgDm()), item->GetXzqhMc(), item->GetLxrxm(),
                     item->GetLxdh(), item->GetLxdz()}});
  }
  Grid()->Fill(rows);
}

void TfrmDwcbjfxxgl::ClearSearchBoxes() { edtDwbh->SetText(""); }

void TfrmDwcbjfxxgl::ShowDetails(int entry) {
  // The entry is an index in shown_, not a grid row; before the first search shown_ is null and
  // nothing opens.
  if (auto item = shown_ ? shown_->GetDwcbxxItem(entry) : nullptr) ShowDwcbxxDetails(*item);
}

rtl::ComPtr<common::IDwcbxxItems> TfrmDwcbjfxxgl::CollectChecked() const {
  rtl::ComPtr<common::IDwcbxxItems> ticked = common::GetICbjfxxglIntf()->NewDwcbxxItems();
  // Clones are collected, so the list being released stays apart from shown_, which the next
  // search replaces.
  for (int entry : Grid()->TickedEntries()) ticked->Add(shown_->GetDwcbxxItem(entry)->Clone().Get());
  return ticked;
}

}  // namespace velquor
