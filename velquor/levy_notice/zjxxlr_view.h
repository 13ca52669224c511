#pragma once
// TFrmZjxxlr (menu code 01-17-01-00): the company's levy-notice records page by page, filtered by agency,
// unit number and processing state; records not yet processed are added, edited and deleted here, and the
// ticked ones submitted to the tax authority in groups of one agency and one unit number.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmZjxxlr_members.h"
#include "vcl/graphics/geometry.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kZjxxlrMenuCode[] = "01-17-01-00";

class TFrmZjxxlr : public Tfrm_PageViewBase, public forms::FrmZjxxlrMembers {
public:
  TFrmZjxxlr(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZjxxlr(vcl::TComponent* owner) : TFrmZjxxlr(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void cbbSbjbjgChange(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Mapping() const { return mapping_; }
  const nlohmann::json& Condition() const { return condition_; }
  // A click on a data cell, on the operation word given ("" for none) (zjxxlr_grid.cpp).
  void GridClickCell(int row, int col, const std::string& link);

private:
  void FillAgencies();
  void FillUnits();
  void Query();
  void Submit();
  // The grid (zjxxlr_grid.cpp).
  void CreateGrid();
  void ClearGrid();
  void WriteRow(int row, const nlohmann::json& record);
  nlohmann::json* RecordOfRow(int row);
  void SyncBoxes(int row, bool state);
  void UpdateSaveButton();
  bool PageHasUnprocessed() const;
  void DeleteRecord(int row);
  void EditRecord(int row);
  void SaveGridWidths();

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json mapping_ = nlohmann::json::array();
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
  // The pointer over the grid, to find the operation word under it.
  vcl::TPoint mouse_{-1, -1};
};

}  // namespace velquor
