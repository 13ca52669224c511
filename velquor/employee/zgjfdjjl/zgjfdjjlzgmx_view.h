#pragma once
// TFrmZgjfdjjlzgmx ("缴费登记记录职工明细", page "mirex_view_01-14-02-01"): the employees of one submission
// with their processing result, the counts of successes and failures at opening, the export of the
// submission's results in the import workbook's layout, and the link to an employee's insurance types.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmZgjfdjjlzgmx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kZgjfdjjlzgmxMenuCode[] = "01-14-02-01";

class TFrmZgjfdjjlzgmx : public Tfrm_PageViewBase, public forms::frmZgjfdjjlzgmxMembers {
public:
  TFrmZgjfdjjlzgmx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZgjfdjjlzgmx(vcl::TComponent* owner) : TFrmZgjfdjjlzgmx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void edtZjhmEnter(vcl::TObject* sender);
  void edtZjhmExit(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void CellClicked(int col, int row);
  std::string CellHint(int col, int row) const;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& PageRows() const { return rows_; }
  int32_t SubmissionId() const { return id_; }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void CreateGrid();
  nlohmann::json BuildCondition() const;
  int32_t CountResults(const char* cljg) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  int32_t id_ = -1;
  std::string office_;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
  bool expanded_ = true;
};

}  // namespace velquor
