#pragma once
// Tfrm_TaxInfoMgr: the twelve rule dictionaries the client keeps, when they were last updated here and
// when the newest update on the tax side happened, and "更新", which updates the company's rule files and
// then renews the local data built on them. The host embeds it through the export showTaxInfoMgr.

#include <string>
#include <vector>

#include "forms/frm_TaxInfoMgr_members.h"
#include "pellidor/rules/dkdj_custom_form_dialog.h"

namespace grid {
class TAdvStringGrid;
}

namespace pellidor {

class Tfrm_TaxInfoMgr : public Tfrm_DKDJCustomForm, public forms::frm_TaxInfoMgrMembers {
public:
  explicit Tfrm_TaxInfoMgr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnDownLoadClick(vcl::TObject* sender);
  // Every row: the rule's name and the dictionary service's two times.
  void FillGrid();
  // The host's skin values, as every module form takes them.
  void ApplySkin() override;

  grid::TAdvStringGrid* Grid() const { return grid_; }

private:
  void RefreshLocalData();

  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace pellidor
