/*
 * Shows the insurance units associated with a company's registration at its tax office and starts
 * adding or releasing associations. FormShow builds the grid and starts a timer, whose tick loads
 * the registrations, picks one as current_ and fills the view. SearchInsurance derives shown_ from
 * current_ and the typed unit number without loading again. Grid rows refer to their item by its
 * index in shown_, so the list and the grid have to be replaced together.
 */
#include "velquor/employee/frm_dwcbjfxxgl.h"

#include <vector>

#include "common/base_view_accessors.h"
#include "common/grid_columns.h"
#include "common/host_window.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "rtl/strings.h"
#include "vcl/controls/edit.h"
#include "vcl/graphics/image_list.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/association_grid.h"
#include "velquor/employee/association_texts.h"
#include "velquor/employee/dw_association_dialogs.h"

namespace velquor {

namespace {

// The initializer runs at program start and registers the view class under its menu code; the
// variable itself is not read.
[[maybe_unused]] const bool registered = [] {
  RegisterViewClass(&TfrmDwcbjfxxgl::StaticClass(), ViewId(kDwcbjfxxglMenuCode));
  return true;
}();

constexpr char kDeregistered[] = "07";

// The six texts of a row in FillGrid belong to the third to eighth titles, from the unit number to
// the address.
const common::TGridTitle kTitles[] = {
    {50, ""},          {80, "序号"},       {120, "单位编号"}, {240, "社保经办机构"}, {240, "登记注册地所在行政区划"},
    {120, "联系人姓名"}, {120, "联系电话"}, {240, "联系地址"}, {100, "操作"},
};

// The hint repeats the text so that a value too long for the box can still be read.
void ShowText(vcl::TEdit& edit, const std::string& text) {
  edit.SetText(text);
  edit.SetHint(text);
}

}  // namespace

TfrmDwcbjfxxgl::TfrmDwcbjfxxgl(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  BindMember("pnlJbxx", pnlJbxx);
  BindMember("edtTyshxydm", edtTyshxydm);
  BindMember("edtDwmc", edtDwmc);
  BindMember("edtJfrzt", edtJfrzt);
  BindMember("edtZgswjg", edtZgswjg);
  BindMember("edtZgswksfj", edtZgswksfj);
  BindMember("pnlHint", pnlHint);
  BindMember("btnXzgl", btnXzgl);
  BindMember("btnJcgl", btnJcgl);
  BindMember("edtDwbh", edtDwbh);
  BindMember("btnSearch", btnSearch);
  BindMember("btnReset", btnReset);
  BindMember("pnlGrid", pnlGrid);
  BindMember("ilGrid", ilGrid);
  BindMember("tmrInit", tmrInit);
  RegisterHandler("FormShow", &TfrmDwcbjfxxgl::FormShow);
  RegisterHandler("FormDestroy", &TfrmDwcbjfxxgl::FormDestroy);
  RegisterHandler("tmrInitTimer", &TfrmDwcbjfxxgl::tmrInitTimer);
  RegisterHandler("btnSearchClick", &TfrmDwcbjfxxgl::btnSearchClick);
  RegisterHandler("btnResetClick", &TfrmDwcbjfxxgl::btnResetClick);
  RegisterHandler("btnXzglClick", &TfrmDwcbjfxxgl::btnXzglClick);
  RegisterHandler("btnJcglClick", &TfrmDwcbjfxxgl::btnJcglClick);
}

TfrmDwcbjfxxgl::~TfrmDwcbjfxxgl() = default;

const TViewClass& TfrmDwcbjfxxgl::StaticClass() {
  static const auto cls = MakeViewClass<TfrmDwcbjfxxgl>("TfrmDwcbjfxxgl", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TfrmDwcbjfxxgl::FormShow(vcl::TObject*) {
  // Without a current registration the next load counts as a first one and may ask the user to
  // choose again.
  current_ = nullptr;
  // The grid is built on the first show and reused afterwards.
  if (!grid_) {
    grid_ = std::make_unique<TAssociationGrid>(*this, *pnlGrid, "TfrmDwcbjfxxgl", kTitles);
    grid_->OnTicksChanged = [this](bool anyTicked) { btnJcgl->SetEnabled(anyTicked); };
    grid_->OnLink = [this](int entry) {
      // shown_ is null until the first search, and entry is an index into it.
      if (auto item = shown_ ? shown_->GetDwcbxxItem(entry) : nullptr) ShowDwcbxxDetails(*item);
    };
  }
  // Loading is left to the timer, so this handler returns without waiting for the service.
  tmrInit->SetEnabled(true);
}

void TfrmDwcbjfxxgl::FormDestroy(vcl::TObject*) {
  // There is no grid to save when the form was not shown.
  if (grid_) grid_->SaveWidths();
}

void TfrmDwcbjfxxgl::tmrInitTimer(vcl::TObject*) {
  // Switched off first so that the load runs once, even if it shows a dialog during which timer
  // messages are still handled.
  tmrInit->SetEnabled(false);
  if (!LoadRegistrations()) {
    common::SendCopyDataToMainFrame(kGiveUpLoadCommand, "");
    return;
  }
  ShowUnitInfo();
  SearchInsurance();
}

// Returns false when the service fails, no registration qualifies or the user makes no choice. A
// service failure returns before all_ and current_ are touched, so the earlier data stays in
// place.
bool TfrmDwcbjfxxgl::LoadRegistrations() {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwdjxxItems> all = service->NewDwdjxxItems();
  rtl::ComPtr<common::IDwdjxxItems> candidates = service->NewDwdjxxItems();
  auto company = common::GetIKjywrInfo();
  rtl::ComPtr<host::IProgressView> progress = HostProgress();
  if (!service->synDwDjCbxxXz2(company->GetDjxh(), all, progress.Get())) {
    ShowInfoText(ServiceErrorText(*service));
    return false;
  }
  all_ = all;
  const std::string zgswjg = company->GetZgswjg();
  for (int32_t i = 0; i < all_->GetCount(); ++i) {
    rtl::ComPtr<common::IDwdjxxItem> registration = all_->GetDwdjxxItem(i);
    // A registration qualifies when it is not in state 07 and belongs to the company's present tax
    // office.
    if (registration->GetJfrztDm() != kDeregistered && registration->GetZgswjgDm() == zgswjg) {
      candidates->Add(registration->Clone().Get());
    }
  }
  grid_->Clear();
  // A reload asks nothing. If no registration of the office is left, an empty one takes its place,
  // so current_ stays set and the load still succeeds.
  if (current_) {
    rtl::ComPtr<common::IDwdjxxItem> again = candidates->FindByTaxOffice(zgswjg);
    current_ = again ? again->Clone() : service->NewDwdjxxItem();
    return true;
  }
  if (candidates->GetCount() == 0) {
    ShowInfoText(kNoValidRegistrationText);
    return false;
  }
  int index = 0;
  // A single candidate is taken at index 0 without a dialog.
  if (candidates->GetCount() > 1 && !SelectDwdjxx(*candidates, index)) return false;
  current_ = candidates->GetDwdjxxItem(index)->Clone();
  return true;
}

void TfrmDwcbjfxxgl::ShowUnitInfo() {
  auto company = common::GetIKjywrInfo();
  ShowText(*edtTyshxydm, company->GetKjywrbm());
  ShowText(*edtDwmc, company->GetKjywrmc());
  // Without a current registration the three fields are emptied, so no earlier values remain.
  ShowText(*edtJfrzt, current_ ? PayerStatusName(current_->GetJfrztDm()) : std::string());
  ShowText(*edtZgswjg, current_ ? current_->GetZgswjgMc() : std::string());
  ShowText(*edtZgswksfj, current_ ? current_->GetZgswksMc() : std::string());
}

void TfrmDwcbjfxxgl::SearchInsurance() {
  grid_->Clear();
  // Clearing the grid removes the ticks, so there is nothing to release until a row is ticked
  // again.
  btnJcgl->SetEnabled(false);
  rtl::ComPtr<common::IDwcbxxItems> list = current_ ? current_->GetDwCbxxList() : nullptr;
  const std::string text = rtl::Trim(edtDwbh->Text());
  // An empty list stands in when there is none, so FillGrid can use shown_ without a null check.
  if (!list) shown_ = common::GetICbjfxxglIntf()->NewDwcbxxItems();
  else shown_ = text.empty() ? list->Clone() : list->SelectByDwsbbmPart(text);
  FillGrid();
}

void TfrmDwcbjfxxgl::FillGrid() {
  std::vector<TAssociationGrid::Row> rows;
  for (int32_t i = 0; i < shown_->GetCount(); ++i) {
    rtl::ComPtr<common::IDwcbxxItem> item = shown_->GetDwcbxxItem(i);
    if (!rtl::SameText(item->GetYxbz(), "Y")) continue;
    // The row carries the index in shown_, not its place in the grid. If the second of three items
    // is skipped, the rows carry 0 and 2, and ticking the second row leads back to item 2.
    rows.push_back({i,
                    {item->GetDwsbbm(), AgencyName(item->GetSbjbjgDm()), item->GetXzqhMc(), item->GetLxrxm(),
                     item->GetLxdh(), item->GetLxdz()}});
  }
  grid_->Fill(rows);
}

void TfrmDwcbjfxxgl::btnSearchClick(vcl::TObject*) { SearchInsurance(); }

// Clears the search text alone; the list stays filtered until the next search.
void TfrmDwcbjfxxgl::btnResetClick(vcl::TObject*) { edtDwbh->SetText(""); }

void TfrmDwcbjfxxgl::btnXzglClick(vcl::TObject*) { AddAssociation(); }

void TfrmDwcbjfxxgl::btnJcglClick(vcl::TObject*) { ReleaseAssociation(); }

void TfrmDwcbjfxxgl::ReloadAll() {
  LoadRegistrations();
  // Cleared before the search so that the reloaded list appears unfiltered.
  edtDwbh->SetText("");
  ShowUnitInfo();
  SearchInsurance();
}

rtl::ComPtr<common::IDwcbxxItems> TfrmDwcbjfxxgl::CollectChecked() const {
  rtl::ComPtr<common::IDwcbxxItems> ticked = common::GetICbjfxxglIntf()->NewDwcbxxItems();
  // The entries are valid for the present shown_, so they must be collected before a new search
  // replaces it. The clones do not depend on that list and can be kept.
  for (int entry : grid_->TickedEntries()) ticked->Add(shown_->GetDwcbxxItem(entry)->Clone().Get());
  return ticked;
}

}  // namespace velquor
