#pragma once
// TFrmTzjfYgxx ("停止缴费职工", page "mirex_view_01-02-01-01"): the company's employees who stopped paying,
// with the last stop date of each of the company's insurance types. The query asks the employee service
// for the keys of all matches once; each page fetches the rows of its own keys; "全部数据" fetches every
// key again for the workbook.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmTzjfYgxx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

class TPopGroupTree;

inline constexpr char kTzjfYgxxMenuCode[] = "01-02-01-01";

class TFrmTzjfYgxx : public Tfrm_PageViewBase, public forms::FrmTzjfYgxxMembers {
public:
  TFrmTzjfYgxx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmTzjfYgxx(vcl::TComponent* owner) : TFrmTzjfYgxx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void N1Click(vcl::TObject* sender);
  void N2Click(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void Query();
  void CellClicked(int col, int row);
  // "选中数据" (selected) or "全部数据" into the target; "" on success, else the exception's text.
  std::string Export(bool selectedOnly, const std::string& target);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TPopGroupTree& GroupTree() { return *groupTree_; }
  controls::TPopControl& ppExport() { return *ppExport_; }
  const nlohmann::json& Keys() const { return keys_; }
  const nlohmann::json& Condition() const { return condition_; }
  int DetailColumn() const;

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void CreateGrid();
  void CreateExportControl();
  void FillCombos();
  nlohmann::json BuildCondition() const;
  void ClearGrid();
  void FillGrid();
  nlohmann::json FetchRows(size_t first, size_t last) const;
  nlohmann::json SelectedRows() const;
  void ExportClicked(bool selectedOnly);

  grid::TAdvStringGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  std::vector<std::string> types_;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json keys_ = nlohmann::json::array();
  nlohmann::json rows_ = nlohmann::json::array();
  bool expanded_ = true;
};

}  // namespace velquor
