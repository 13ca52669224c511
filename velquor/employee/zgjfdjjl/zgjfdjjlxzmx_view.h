#pragma once
// TFrmZgjfdjjlxzmx ("缴费登记记录险种明细", page "mirex_view_01-14-02-02"): the insurance types of one
// employee of a submission with their check status; the employee comes in the "item" parameter.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmZgjfdjjlxzmx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kZgjfdjjlxzmxMenuCode[] = "01-14-02-02";

class TFrmZgjfdjjlxzmx : public Tfrm_PageViewBase, public forms::frmZgjfdjjlxzmxMembers {
public:
  TFrmZgjfdjjlxzmx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZgjfdjjlxzmx(vcl::TComponent* owner) : TFrmZgjfdjjlxzmx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  std::string CellHint(int col, int row) const;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Condition() const { return condition_; }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void CreateGrid();

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
};

}  // namespace velquor
