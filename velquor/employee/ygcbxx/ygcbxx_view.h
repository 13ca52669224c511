#pragma once
// TfrmYgcbxx ("员工参保信息", page "mirex_view_01-02-01-00"): the company's insured employees page by page
// with group, unit numbers and a tick per insurance type. The query asks the employee service for the keys
// of all matches once; each page fetches the rows of its own keys. From here the user opens an employee's
// insurance detail, assigns groups, edits the group tree, exports, and imports group assignments.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/frmYgcbxx_members.h"
#include "velquor/core/page_view_base.h"
#include "velquor/employee/ygcbxx/ygcbxx_page_row.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TPanel;
class TPopupMenu;
class TShape;
class TTimer;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TNuvComboBox;
class TNuvEdit;
class TNuvSpeedButton;
class TPopControl;
}  // namespace controls

namespace velquor {

class TPopGroupTree;

inline constexpr char kYgcbxxMenuCode[] = "01-02-01-00";

class TfrmYgcbxx : public Tfrm_PageViewBase, public forms::frmYgcbxxMembers {
public:
  TfrmYgcbxx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmYgcbxx(vcl::TComponent* owner) : TfrmYgcbxx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }


  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnTzcbygqdClick(vcl::TObject* sender);
  void btnUpdateLogClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void tmrUpdateRemindTimer(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  // The query (what "查询" runs after its real-time fetch check).
  void Query(bool byUser);
  void CellClicked(int col, int row);

  // ygcbxx_actions.cpp: "选中数据" (selected) or "全部数据"; "" on success, else the reason.
  std::string Export(bool selectedOnly, const std::string& target);
  void ExportClicked(bool selectedOnly);
  // ygcbxx_actions.cpp
  void GroupManagerClicked();
  void DownloadAssignmentTemplate();
  void ImportAssignments();
  void UpdateClicked(bool full);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TPopGroupTree& GroupTree() { return *groupTree_; }
  controls::TPopControl& ppExport() { return *ppExport_; }
  controls::TPopControl& ppGroup() { return *ppGroup_; }
  controls::TPopControl& ppUpdate() { return *ppUpdate_; }
  const nlohmann::json& Keys() const { return keys_; }
  const std::vector<YgcbxxPageRow>& PageRows() const { return rows_; }
  const std::vector<std::string>& InsuranceTypes() const { return types_; }
  // The page rows whose check box is ticked.
  nlohmann::json SelectedRows() const;
  // Whether the cell shows the tick of an insurance type.
  bool Ticked(int col, int row) const;
  // Column of "详情"; "分组" follows.
  int DetailColumn() const { return 7 + static_cast<int>(types_.size()); }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  // The list benchmark fills the grid from rows of its own.
  friend struct EmployeeListBench;
  void CreateGrid();
  void CreatePopControls();
  controls::TPopControl* MakePopControl(const char* name, const char* caption, int left,
                                        const std::vector<std::pair<std::string, std::string>>& entries);
  void PopSelected(const std::string& entry);
  void FillCombos();
  void Start();
  nlohmann::json Condition() const;
  void ClearGrid();
  // Reads the page's answer into the page's records and fills the grid from them.
  void ShowPageRows(const nlohmann::json& answer);
  void FillGrid();
  nlohmann::json FetchRows(size_t first, size_t last) const;
  // The page's records as the employee service gives them: those ticked, or all.
  nlohmann::json PageRowsJson(bool tickedOnly) const;
  void OfferUpdate(bool wages, bool forced);
  void OpenWithPrevious(const char* functionCode);

  grid::TAdvStringGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  controls::TPopControl* ppGroup_ = nullptr;
  controls::TPopControl* ppUpdate_ = nullptr;
  std::vector<std::string> types_;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json keys_ = nlohmann::json::array();
  std::vector<YgcbxxPageRow> rows_;
  bool expanded_ = true;
};

}  // namespace velquor
