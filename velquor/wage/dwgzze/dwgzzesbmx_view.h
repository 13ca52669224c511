#pragma once
// Tfrm_Dwgzzesbmx (view "mirex_view_01-16-03-00"): the rows of one unit-total-wage submission, the record
// handed over as JSON in "param" (without a usable one the view closes). The hint counts the whole
// submission from the first, unfiltered query; filters by agency, unit number, change kind and result
// leave it as it was. "导出" writes every column.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frm_Dwgzzesbmx_members.h"
#include "host/dwgzze_list_manager_intf.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kDwgzzesbmxMenuCode[] = "01-16-03-00";

class Tfrm_Dwgzzesbmx : public Tfrm_PageViewBase, public forms::frm_DwgzzesbmxMembers {
public:
  Tfrm_Dwgzzesbmx(vcl::TComponent* owner, const std::string& params);
  explicit Tfrm_Dwgzzesbmx(vcl::TComponent* owner) : Tfrm_Dwgzzesbmx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);

  grid::TAdvStringGrid& Grid() { return *grid_; }

private:
  void CreateGrid();
  void InitUI();
  void QueryData();
  void ShowGridData();
  void CloseSelf();

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::IDwgzzeListManager> manager_;
  nlohmann::json record_;
  nlohmann::json units_ = nlohmann::json::array();
  nlohmann::json rows_ = nlohmann::json::array();
  bool queried_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
