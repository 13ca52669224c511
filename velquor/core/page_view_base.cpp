#include "velquor/core/page_view_base.h"

namespace velquor {

Tfrm_PageViewBase::Tfrm_PageViewBase(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params) {
  BindMember("pnlPageContrl", pnlPageContrl);
  BindPagingBar(*this);
  RegisterHandler("FormCreate", &Tfrm_PageViewBase::FormCreate);
}

const TViewClass& Tfrm_PageViewBase::StaticClass() {
  static const auto cls = MakeViewClass<Tfrm_PageViewBase>("Tfrm_PageViewBase", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void Tfrm_PageViewBase::FormCreate(vcl::TObject*) {
  DrawPagingArrows();
  LoadPageSize();
}

}  // namespace velquor
