/*
 * Binds the paging bar and the view's own members during construction, then draws the arrows and
 * loads the stored page size in FormCreate, since both steps use the bound controls.
 */
#include "velquor/core/page_view_base.h"

#include "forms/PagingBar_bind.h"
#include "forms/frm_PageViewBase_bind.h"

namespace velquor {

Tfrm_PageViewBase::Tfrm_PageViewBase(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params) {
  forms::BindPagingBar(*this);
  forms::Bindfrm_PageViewBase(*this);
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
