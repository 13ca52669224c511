#pragma once
// TFrmZyshxSbJl (menu code 01-18-02-00): the occupational-injury declarations of a platform enterprise,
// page by page: synchronised for a chosen range of declaration dates, their outcome and payment state
// fetched, a record's details shown, a declared record voided and payment opened.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmZyshxSbJl_members.h"
#include "vcl/graphics/geometry.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kZyshxSbJlMenuCode[] = "01-18-02-00";

class TFrmZyshxSbJl : public Tfrm_PageViewBase, public forms::FrmZyshxSbJlMembers {
public:
  TFrmZyshxSbJl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZyshxSbJl(vcl::TComponent* owner) : TFrmZyshxSbJl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnDownSbjlClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnHqfkClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Condition() const { return condition_; }
  // A click on a data cell, on the operation word given ("" for none) (zyshx_records_grid.cpp).
  void GridClickCell(int row, int col, const std::string& link);

private:
  void Query();
  // The view disabled while the action runs, enabled again on every way out.
  void WhileDisabled(const std::function<void()>& action);
  // The grid (zyshx_records_grid.cpp).
  void CreateGrid();
  void ClearGrid();
  void WriteRow(int row, const nlohmann::json& record);
  nlohmann::json* RecordOfRow(int row);
  void VoidRecord(int row);
  void SaveGridWidths();

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
  // The pointer over the grid, to find the operation word under it.
  vcl::TPoint mouse_{-1, -1};
};

}  // namespace velquor
