#pragma once
// TFrmJssbSbjl (menu code 01-08-02-00): the company's settlement declarations page by page, filtered by
// tax office, year and state, with the counters of tax offices and of those settled in the year. A row
// opens its declaration in the settlement form, which reports a save back with message 1640; ticked
// unsubmitted declarations can be deleted.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmJssbSbjl_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kJssbSbjlMenuCode[] = "01-08-02-00";

class TFrmJssbSbjl : public Tfrm_PageViewBase, public forms::FrmJssbSbjlMembers {
public:
  TFrmJssbSbjl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmJssbSbjl(vcl::TComponent* owner) : TFrmJssbSbjl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnDelClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Condition() const { return condition_; }
  void GridClickCell(int row, int col);

private:
  void InitJssbFilters();
  void QueryJssbSbjl();
  // The grid (jssb_sbjl_grid.cpp).
  void CreateGrid();
  void SetUpCellLook();
  void ClearGrid();
  void FillRows();
  void CheckBoxChanged(int row, bool checked);
  bool AnyTicked() const;
  bool Ticked(int row) const;
  const nlohmann::json* RecordOfRow(int row) const;
  void OpenRecord(const nlohmann::json& record);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
};

}  // namespace velquor
