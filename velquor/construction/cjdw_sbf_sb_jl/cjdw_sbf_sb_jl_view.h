#pragma once
// TFrmCjdwSbfSbJl (menu code 01-15-02-00): the construction declarations the special-payer component
// keeps, page by page: synchronised once per company in one-year windows at the first opening and on
// demand for a chosen range, their feedback and payment states refreshed, their details shown, a declared
// and unpaid one voided, and payment opened.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmCjdwSbfSbJl_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kCjdwSbfSbJlMenuCode[] = "01-15-02-00";
inline constexpr char kCjdwSyncTimeKey[] = "cjdwsbdq_gxmrsj";

class TFrmCjdwSbfSbJl : public Tfrm_PageViewBase, public forms::FrmCjdwSbfSbJlMembers {
public:
  TFrmCjdwSbfSbJl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmCjdwSbfSbJl(vcl::TComponent* owner) : TFrmCjdwSbfSbJl(owner, "") {}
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
  // Synchronisation once per company at the first show.
  void UpdateSbqd();

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Records() const { return records_; }
  // A click on a data cell (cjdw_records_grid.cpp).
  void GridClickCell(int row, int col);
  // Voiding (cjdw_record_void.cpp).
  void VoidRecord(int row);

private:
  void Query();
  // The grid (cjdw_records_grid.cpp).
  void CreateGrid();
  void ClearGrid();
  void WriteRow(int row, const nlohmann::json& record, int64_t position);
  nlohmann::json* RecordOfRow(int row);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json filter_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
};

}  // namespace velquor
