/*
 * Carries the association views from showing to a filled grid and leaves the steps that differ to
 * virtual methods. FormShow makes the grid and starts a timer, whose tick loads the registrations,
 * shows the facts and searches. Button and link clicks are passed on to the descendant.
 * StartSearch uses the grid without a check, so no search may run before FormShow.
 */
#include "velquor/employee/association_view_base.h"

#include "common/service_accessors.h"
#include "common/host_window.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/AssociationViewBase_bind.h"
#include "vcl/controls/edit.h"
#include "vcl/graphics/image_list.h"
#include "vcl/kernel/timer.h"
#include "velquor/employee/association_grid.h"
#include "velquor/core/association_texts.h"

namespace velquor {

namespace {

// The hint repeats the text, so a value wider than its box can still be read.
void ShowText(vcl::TEdit& edit, const std::string& text) {
  edit.SetText(text);
  edit.SetHint(text);
}

}  // namespace

TAssociationViewBase::TAssociationViewBase(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params) {
  forms::BindAssociationViewBase(*this);
}

TAssociationViewBase::~TAssociationViewBase() = default;

const TViewClass& TAssociationViewBase::StaticClass() {
  // Abstract: made only as one of its descendants.
  static const TViewClass cls("TAssociationViewBase", &Tfrm_ViewBase::StaticClass(), nullptr);
  return cls;
}

void TAssociationViewBase::FormShow(vcl::TObject*) {
  ForgetCurrent();
  // Made once and kept over later showings. It cannot move to the constructor, where the
  // descendant's GridSection and GridTitles are not yet callable.
  if (!grid_) {
    grid_ = std::make_unique<TAssociationGrid>(*this, *pnlGrid, GridSection(), GridTitles());
    grid_->OnTicksChanged = [this](bool anyTicked) { btnJcgl->SetEnabled(anyTicked); };
    grid_->OnLink = [this](int entry) { ShowDetails(entry); };
  }
  tmrInit->SetEnabled(true);
}

void TAssociationViewBase::FormDestroy(vcl::TObject*) {
  if (grid_) grid_->SaveWidths();
}

void TAssociationViewBase::tmrInitTimer(vcl::TObject*) {
  // Switched off first, so that a dialog opened while loading cannot let the timer tick again.
  tmrInit->SetEnabled(false);
  if (!LoadRegistrations()) {
    common::SendCopyDataToMainFrame(kGiveUpLoadCommand, "");
    return;
  }
  ShowUnitInfo();
  Search();
}

void TAssociationViewBase::ShowUnitInfo() {
  auto company = common::GetIKjywrInfo();
  ShowText(*edtTyshxydm, company->GetKjywrbm());
  ShowText(*edtDwmc, company->GetKjywrmc());
  // Without a current registration these stay empty, which clears the authority and office left
  // from an earlier one.
  std::string jfrzt, zgswjgMc, zgswksMc;
  if (HasCurrent()) CurrentFacts(jfrzt, zgswjgMc, zgswksMc);
  ShowText(*edtJfrzt, PayerStatusName(jfrzt));
  ShowText(*edtZgswjg, zgswjgMc);
  ShowText(*edtZgswksfj, zgswksMc);
}

void TAssociationViewBase::StartSearch() {
  grid_->Clear();
  btnJcgl->SetEnabled(false);
}

void TAssociationViewBase::ReloadAll() {
  LoadRegistrations();
  ClearSearchBoxes();
  ShowUnitInfo();
  Search();
}

void TAssociationViewBase::btnSearchClick(vcl::TObject*) { Search(); }
void TAssociationViewBase::btnResetClick(vcl::TObject*) { ClearSearchBoxes(); }
void TAssociationViewBase::btnXzglClick(vcl::TObject*) { AddAssociation(); }

void TAssociationViewBase::btnJcglClick(vcl::TObject*) {
  ReleaseTicked();
  // The ticks are read anew: a refilled grid has none and the button goes off, while a release
  // that was not confirmed leaves them and the button stays on.
  btnJcgl->SetEnabled(grid_->AnyTicked());
}

}  // namespace velquor
