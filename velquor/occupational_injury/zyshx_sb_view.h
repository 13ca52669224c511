#pragma once
// TfrmZyshxSb (menu code 01-18-01-00): a platform enterprise declares last month's order counts of its
// occupational-injury protection per unit number, agency and levy item. Items are added through the add
// dialog (the base amounts and floating ratios fetched once per view, on the first successful add), their
// order counts typed in, and the ticked ones checked, grouped into declarations, confirmed, submitted and
// reported; submitted rows leave the working list whatever their outcome.

#include <memory>
#include <string>
#include <vector>

#include "forms/frmZyshxSb_members.h"
#include "host/ptqy_declaration_intf.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace velquor {

class PtqyItemGrid;

inline constexpr char kZyshxSbMenuCode[] = "01-18-01-00";

class TfrmZyshxSb : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmZyshxSbMembers {
public:
  TfrmZyshxSb(vcl::TComponent* owner, const std::string& params);
  explicit TfrmZyshxSb(vcl::TComponent* owner) : TfrmZyshxSb(owner, "") {}
  ~TfrmZyshxSb() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  void btnTjsbClick(vcl::TObject* sender);

  PtqyItemGrid& Items() const { return *grid_; }
  host::IPtqySbItemList* WorkingList() const { return items_.Get(); }

private:
  bool LoadBaseRatios();
  void Rebuild();
  void Submit();
  void DeleteRows(const std::vector<int32_t>& indexes);

  std::unique_ptr<PtqyItemGrid> grid_;
  rtl::ComPtr<host::IPtqySbItemList> items_;
  rtl::ComPtr<host::IPtqyBaseRatioList> baseRatios_;
  bool baseRatiosLoaded_ = false;
};

}  // namespace velquor
