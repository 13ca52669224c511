#pragma once
// Tfrm_PageViewBase: the base of the list views that show a query result page by page, with the paging
// bar at the bottom. A view runs its query, sets FRecordCount, writes "共n条记录", calls CalcPageCount
// and GotoPage(1), and overrides GotoPage to show the rows of the page.

#include <string>

#include "forms/frm_PageViewBase_members.h"
#include "velquor/core/paging.h"
#include "velquor/core/view_base.h"
#include "vcl/layout/layout_bindings.h"
// The views lay out their grids against pnlPageContrl.
#include "vcl/controls/panel.h"

namespace velquor {

class Tfrm_PageViewBase : public Tfrm_ViewBase, public vcl::TLayoutBindings, public TPaging,
                          public forms::frm_PageViewBaseMembers {
public:
  Tfrm_PageViewBase(vcl::TComponent* owner, const std::string& params);
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  virtual void FormCreate(vcl::TObject* sender);
};

}  // namespace velquor
