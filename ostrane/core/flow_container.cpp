/*
 * Runs a paged dialog over the controls handed to it. The caller's parameter text fills one data
 * object that the pages reach through the container. ShowPage creates a page, makes it current and
 * dresses the frame from its module info; button clicks go to whichever page is current. Finish
 * hides the form and derives the modal result from the data object.
 */
#include "ostrane/core/flow_container.h"

#include "common/my_data_vo.h"
#include "common/param_text.h"
#include "common/view_class_registry.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/screen.h"
#include "win/window.h"

namespace ostrane {

TFlowContainer::TFlowContainer(FlowContainerControls controls, const std::string& params)
    : controls_(controls), data_(rtl::MakeCom<common::TMyDataVO>()) {
  common::TDataVOHelper::FromParamText(params, *data_);
}

// Others may still hold the data object through a ComPtr, so the password is blanked here and not
// left to the object's release.
TFlowContainer::~TFlowContainer() { data_->SetString(kSbmmKey, ""); }

void TFlowContainer::RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) {
  common::RegisterViewClass(pageClass, pageId);
}

void TFlowContainer::ShowPage(const std::string& pageId) {
  const vcl::TComponentClass* pageClass = FindPageClass(pageId);
  if (pageClass == nullptr) return;
  auto* page = dynamic_cast<vcl::TCustomForm*>(pageClass->Create(nullptr));
  if (page == nullptr) return;
  // Set before Init, so that a page calling RefreshFrame while it prepares dresses the frame from
  // its own info and not from the previous page's.
  current_ = page;
  if (auto* flowPage = dynamic_cast<IFlowPageView*>(page)) flowPage->Init(this);
  // Comes after Init, so that what the page changed in its module info while preparing reaches the
  // captions, bars and size.
  RefreshFrame();
  page->SetParent(controls_.pageParent);
  page->SetBorderStyle(vcl::bsNone);
  page->SetAlign(vcl::alClient);
  page->Show();
  win::SetForegroundWindow(controls_.form->Handle());
}

void TFlowContainer::RefreshFrame() {
  auto* page = dynamic_cast<IFlowPageView*>(current_);
  if (page == nullptr) return;
  const TFlowModuleInfo& info = page->GetModuleInfo();
  if (controls_.title != nullptr) controls_.title->SetCaption(info.Caption);
  controls_.prevButton->SetCaption(info.PrevCaption);
  controls_.prevButton->SetEnabled(info.PrevEnabled);
  controls_.prevButton->SetVisible(info.PrevVisible);
  controls_.nextButton->SetCaption(info.NextCaption);
  controls_.nextButton->SetEnabled(info.NextEnabled);
  controls_.nextButton->SetVisible(info.NextVisible);
  ApplyBars(info);
  FitTo(info.Width, info.Height);
}

void TFlowContainer::FitTo(int width, int height) {
  vcl::TCustomForm& form = *controls_.form;
  if (!form.Visible()) {
    form.SetBounds(form.Left(), form.Top(), width, height);
    return;
  }
  // A container that already has the right size stays where it is, without being hidden or centred
  // again.
  if (form.Width() == width && form.Height() == height) return;
  form.Hide();
  try {
    form.SetBounds((vcl::Screen->Width() - width) / 2, (vcl::Screen->Height() - height) / 2, width, height);
  } catch (...) {
    // Without this a failed resize would leave the container hidden in the middle of its flow.
    form.Show();
    throw;
  }
  form.Show();
}

void TFlowContainer::Finish() {
  data_->SetString(kSbmmKey, "");
  HideContainer();
  controls_.form->SetModalResult(FlowModalResult(*data_));
}

void TFlowContainer::HideContainer() { controls_.form->Hide(); }

void TFlowContainer::ShowContainer() { controls_.form->Show(); }

template <class Step>
void TFlowContainer::RunPageStep(vcl::TControl* button, Step step) {
  auto* page = dynamic_cast<IFlowPageView*>(current_);
  if (page == nullptr) return;
  button->SetEnabled(false);
  try {
    step(*page);
  } catch (...) {
    button->SetEnabled(true);
    throw;
  }
  button->SetEnabled(true);
}

void TFlowContainer::NextClick() {
  RunPageStep(controls_.nextButton, [](IFlowPageView& page) { page.DoNext(); });
}

void TFlowContainer::PrevClick() {
  RunPageStep(controls_.prevButton, [](IFlowPageView& page) { page.DoPrev(); });
}

}  // namespace ostrane
