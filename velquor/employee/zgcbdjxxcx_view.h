#pragma once
// TfrmZgcbdjxxcx ("职工参保登记信息查询", page "mirex_view_01-06-13-00"): one person's insurance
// registrations with the tax side, asked now by name, document type and number; the person shows only when
// some registration belongs to one of the company's own insurance accounts. "查看" opens the detail.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmZgcbdjxxcx_members.h"
#include "velquor/core/entity_employee.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kZgcbdjxxcxMenuCode[] = "01-06-13-00";

class TfrmZgcbdjxxcx : public Tfrm_PageViewBase, public forms::frmZgcbdjxxcxMembers {
public:
  TfrmZgcbdjxxcx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmZgcbdjxxcx(vcl::TComponent* owner) : TfrmZgcbdjxxcx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender);
  void QueryFieldChange(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  // The persons shown, in row order.
  const nlohmann::json& Persons() const { return persons_; }
  // Opens the detail of the person in the data row.
  void OpenDetail(int row);

private:
  void CreateGrid();
  void ResetGrid();
  bool CheckFields();
  void Search();
  void ShowPersons();

  grid::TAdvStringGrid* grid_ = nullptr;
  std::unique_ptr<TDxqy_YgDjxx> query_;
  nlohmann::json persons_ = nlohmann::json::array();
};

}  // namespace velquor
