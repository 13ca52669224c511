#pragma once
// TFrmDzjfpzDyjl (menu code 01-06-08-00): the print records of electronic payment vouchers, page by page
// and optionally within a range of print dates. "查看" shows a record's lines, "重新打印" prints the
// voucher again with the next print count on a hidden voucher view (dzjfpz_dy_view.h).

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmDzjfpzDyjl_members.h"
#include "velquor/core/page_view_base.h"
#include "win/types.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kDzjfpzDyjlMenuCode[] = "01-06-08-00";
// Posted to itself when shown: the first search runs once the view is visible.
inline constexpr win::UINT kDzjfpzDyjlFirstSearch = 0x8307;

class TFrmDzjfpzDyjl : public Tfrm_PageViewBase, public forms::FrmDzjfpzDyjlMembers {
public:
  TFrmDzjfpzDyjl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmDzjfpzDyjl(vcl::TComponent* owner) : TFrmDzjfpzDyjl(owner, "") {}
  ~TFrmDzjfpzDyjl() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  void WndProc(vcl::TMessage& message) override;

  void SearchRecords();
  // The grid's link clicks: column 3 shows the lines, column 4 prints again.
  void GridClickCell(int row, int col);
  void ShowLines(nlohmann::json& record);
  void Reprint(nlohmann::json& record, int row);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  nlohmann::json& Records() { return records_; }

private:
  void CreateGrid();
  void ClearGrid();
  void ShowRecordRow(const nlohmann::json& record, int row);
  // The record's lines, fetched once; false after the warning.
  bool FetchLines(nlohmann::json& record);
  // The print on the hidden voucher view; false with the record's "errmsg".
  bool PrintAgain(nlohmann::json& record);

  nlohmann::json query_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
