#pragma once
// Tfrm_Dwgzzesb ("单位工资总额管理", view "mirex_view_01-16-01-00"): the unit's total-wage rows per
// agency and unit number. The stored rows are queried into a working list (a deep copy) where rows are
// added, modified, voided, deleted and restored; the changed rows are submitted in one call. Spans of
// one agency and unit number must not overlap (dwgzze_rows.h). A unit that need not declare is told so
// and the view closes.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frm_Dwgzzesb_members.h"
#include "host/dwgzze_list_manager_intf.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kDwgzzesbMenuCode[] = "01-16-01-00";

class Tfrm_Dwgzzesb : public Tfrm_PageViewBase, public forms::frm_DwgzzesbMembers {
public:
  Tfrm_Dwgzzesb(vcl::TComponent* owner, const std::string& params);
  explicit Tfrm_Dwgzzesb(vcl::TComponent* owner) : Tfrm_Dwgzzesb(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchAddClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override;

  // A click on a link cell (columns 8 and 9 below the header).
  void LinkClicked(int col, int row);
  void ListModify(int index);
  void ListCancel(int index);
  void ListDelete(int index);
  void ListReset(int index);
  // The save check of the edit dialog: false (after the warning) when the row's span overlaps another.
  bool BeforeSaveCheck(const nlohmann::json& row);

  grid::TAdvStringGrid& Grid() { return *grid_; }
  const nlohmann::json& WorkingList() const { return working_; }

private:
  void CreateGrid();
  void InitUI();
  void QueryDataList();
  void ShowGridData();
  void ListAdd();
  void ListSubmit();
  void ListExport();
  void CloseSelf();
  nlohmann::json Condition() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::IDwgzzeListManager> manager_;
  nlohmann::json units_ = nlohmann::json::array();
  nlohmann::json stored_ = nlohmann::json::array();
  nlohmann::json working_ = nlohmann::json::array();
  bool expanded_ = true;
};

}  // namespace velquor
