#pragma once
// TFrmZjxxzf (menu code 01-17-02-00): the levy notices the tax authority accepted, downloaded from the
// levy-notice service, the lines of one notice shown together under one check box, filtered by agency and
// unit number; the ticked notices are voided one by one and every outcome told together.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmZjxxzf_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kZjxxzfMenuCode[] = "01-17-02-00";

class TFrmZjxxzf : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmZjxxzfMembers {
public:
  TFrmZjxxzf(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZjxxzf(vcl::TComponent* owner) : TFrmZjxxzf(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnRefreshClick(vcl::TObject* sender);
  void btnZfClick(vcl::TObject* sender);
  void cbbFilterChange(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }

private:
  void Refresh();
  void FillFilters();
  void ShowDisplay();
  void Void();
  void CreateGrid();
  void ClearGrid();
  void WriteRow(int row, const nlohmann::json& line);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json lines_ = nlohmann::json::array();
  std::vector<size_t> display_;
};

}  // namespace velquor
