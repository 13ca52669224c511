/*
 * Reuses the base company-setup page whole: the base loads its layout, and this class then
 * replaces the caption of one label.
 */
#include "pellidor/company/comp_info_form.h"

#include "vcl/controls/label.h"

namespace pellidor {

TfrmCompInfo::TfrmCompInfo(vcl::TComponent* owner) : ostrane::TfrmCompSetup(owner) {}

const vcl::TComponentClass& TfrmCompInfo::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCompInfo>("TfrmCompInfo", &ostrane::TfrmCompSetup::StaticClass());
  return cls;
}

void TfrmCompInfo::LoadLayout() {
  ostrane::TfrmCompSetup::LoadLayout();
  // Works only after the base call, which loads the components searched here; without such a label
  // the page is left unchanged.
  if (auto* label = dynamic_cast<vcl::TLabel*>(FindComponent("lblForm"))) label->SetCaption("登记注册类型：");
}

}  // namespace pellidor
