/*
 * Registers a view under the persons menu code and fills it with the persons form, stripped of
 * border, title and shadow so that it looks like part of the view.
 */
#include "velquor/declaration/hdsbryxx/hdsbryxx_menu_view.h"

#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"

namespace velquor {

namespace {

// The initializer runs at program start, which registers the class without a call from elsewhere;
// the variable itself is not read.
[[maybe_unused]] const bool hdsbryxxViewRegistered = [] {
  RegisterViewClass(&TfrmHdsbryxxView::StaticClass(), ViewId(kHdsbryxxMenuCode));
  return true;
}();

}  // namespace

TfrmHdsbryxxView::TfrmHdsbryxxView(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  SetCaption("人员信息");
  // The view is the owner, so the form is freed with it and persons_ needs no delete.
  persons_ = vcl::Create<TfrmHdsbryxx>(this);
  persons_->SetParent(this);
  persons_->SetBorderStyle(vcl::bsNone);
  persons_->SetAlign(vcl::alClient);
  persons_->pnl_Titile->SetVisible(false);
  persons_->Show();
  // The shadow belongs to a free-standing dialog, not to a form inside the view.
  if (persons_->Shadow() != nullptr) persons_->Shadow()->SetShadowVisible(false);
}

const TViewClass& TfrmHdsbryxxView::StaticClass() {
  static const auto cls = MakeViewClass<TfrmHdsbryxxView>("TfrmHdsbryxxView", &Tfrm_ViewBase::StaticClass());
  return cls;
}

}  // namespace velquor
