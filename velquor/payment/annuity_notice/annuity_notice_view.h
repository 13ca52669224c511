#pragma once
// TFrmSxZynjjktzd (menu code 01-11-01-00): a public institution's occupational-annuity payment notices for
// one unit number and one fee month, each printed from its report template through the preview.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmSxZynjjktzd_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace report {
class TfrxComponent;
}

namespace velquor {

inline constexpr char kAnnuityNoticesMenuCode[] = "01-11-01-00";
inline constexpr char kAnnuityNoticeTemplate[] = "Templates\\print\\山西省机关事业单位职业年金缴款通知单.fr3";

class TFrmSxZynjjktzd : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmSxZynjjktzdMembers {
public:
  TFrmSxZynjjktzd(vcl::TComponent* owner, const std::string& params);
  explicit TFrmSxZynjjktzd(vcl::TComponent* owner) : TFrmSxZynjjktzd(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  // A click on a grid cell: "打印" of a data row prints its notice.
  void GridClickCell(vcl::TObject* sender, int row, int col);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Notices() const { return notices_; }

private:
  void CreateGrid();
  void EmptyGrid();
  void FillGrid();
  // Printing (annuity_notice_print.cpp).
  void PrintNotice(int row);
  void frxReportBeforePrint(report::TfrxComponent& component);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json notices_ = nlohmann::json::array();
  nlohmann::json current_ = nlohmann::json::object();
};

}  // namespace velquor
