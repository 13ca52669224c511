#pragma once
// TFrmTdfsqjlCx ("单位退（抵）费申请记录查询", page "mirex_view_01-06-18-00"): the company's refund and
// offset application records as the tax authority keeps them. A date range is fetched once; way, review
// and refund status filter the held records locally; pages and the export are made from the filtered list.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmTdfsqjlCx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kTdfsqjlCxMenuCode[] = "01-06-18-00";

class TFrmTdfsqjlCx : public Tfrm_PageViewBase, public forms::FrmTdfsqjlCxMembers {
public:
  TFrmTdfsqjlCx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmTdfsqjlCx(vcl::TComponent* owner) : TFrmTdfsqjlCx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  // The query conditions folded away under the button row, or shown again.
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& ShownRecords() const { return shown_; }
  // "查看" of a data row of the current page: the record's detail lines.
  void OpenDetail(int row);

private:
  void CreateGrid();
  void ClearGrid();
  nlohmann::json BuildQuery() const;
  // The records of the query's date range from the gateway, newest first; false (told) when it failed.
  bool QueryRecords(const nlohmann::json& query);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json query_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json shown_ = nlohmann::json::array();
};

}  // namespace velquor
