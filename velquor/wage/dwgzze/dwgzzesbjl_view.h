#pragma once
// Tfrm_Dwgzzesbjl (view "mirex_view_01-16-02-00"): the unit-total-wage submissions page by page, with
// "申报结果查询" fetching the results of the page's records still in process, and "查看" opening one
// submission's details (01-16-03-00) with the record as its "param".
// The service answers one page without a total: the page bar counts the records up to this page and
// offers a next page while a page comes back full.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frm_Dwgzzesbjl_members.h"
#include "host/dwgzze_list_manager_intf.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kDwgzzesbjlMenuCode[] = "01-16-02-00";

class Tfrm_Dwgzzesbjl : public Tfrm_PageViewBase, public forms::frm_DwgzzesbjlMembers {
public:
  Tfrm_Dwgzzesbjl(vcl::TComponent* owner, const std::string& params);
  explicit Tfrm_Dwgzzesbjl(vcl::TComponent* owner) : Tfrm_Dwgzzesbjl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnFKClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  // "查看" on the record of that grid row.
  void OpenDetails(int row);

  grid::TAdvStringGrid& Grid() { return *grid_; }

private:
  void CreateGrid();
  void InitUI();
  void ShowGridData();
  nlohmann::json Condition() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::IDwgzzeListManager> manager_;
  nlohmann::json records_ = nlohmann::json::array();
  bool expanded_ = true;
};

}  // namespace velquor
