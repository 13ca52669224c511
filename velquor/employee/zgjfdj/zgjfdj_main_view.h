#pragma once
// TFrmZgjfdjMain ("职工缴费登记", page "mirex_view_01-14-01-00"): the company's staged employee contribution
// registrations page by page. From here the user stages additions, changes, reductions and revocations,
// views, edits and deletes staged rows, imports a workbook of them, and submits the ticked rows, one
// submission per tax office.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmZgjfdjMain_members.h"
#include "velquor/core/page_view_base.h"
#include "velquor/widgets/pop_list.h"

namespace grid {
class ImageListGlyphs;
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TPopupMenu;
}  // namespace vcl
namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

inline constexpr char kZgjfdjMainMenuCode[] = "01-14-01-00";

class TFrmZgjfdjMain : public Tfrm_PageViewBase, public forms::frmZgjfdjMainMembers {
public:
  TFrmZgjfdjMain(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZgjfdjMain(vcl::TComponent* owner) : TFrmZgjfdjMain(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TPopControl* btn_Import = nullptr;
  // The grid's check boxes: 0 ticked, 1 unticked.

  ~TFrmZgjfdjMain() override;

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnSendClick(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnChangeClick(vcl::TObject* sender);
  void btnDisMissClick(vcl::TObject* sender);
  void btnCxClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  // zgjfdj_main_import.cpp. The import handles messages while it reads the workbook: until it ends, a
  // second import is refused and the view does not close.
  void mniN_ImportClick(vcl::TObject* sender);
  void mniN_MBXZClick(vcl::TObject* sender);
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override;

  bool GotoPage(int32_t page) override;
  // Column 10 "查看" and 11 "编辑" of a data row.
  void CellClicked(int col, int row);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& PageRows() const { return rows_; }
  const nlohmann::json& Condition() const { return condition_; }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void CreateGrid();
  void CreateImportMenu();
  void Start();
  void ClearGrid();
  void TicksChanged();
  nlohmann::json TickedRows() const;
  nlohmann::json BuildCondition() const;
  void RequeryWhen(bool changed);

  grid::TAdvStringGrid* grid_ = nullptr;
  std::unique_ptr<grid::ImageListGlyphs> checkGlyphs_;
  vcl::TPopupMenu* pm_Import = nullptr;
  TPopList importList_;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
  bool expanded_ = true;
  bool importing_ = false;
};

}  // namespace velquor
