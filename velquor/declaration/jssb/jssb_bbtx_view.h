#pragma once
// TFrmJssbBbtx (menu code 01-08-01-00): the annual settlement declaration. A new one starts with the
// choice of year and tax office and the initial details the settlement component downloads; a saved one
// comes from the records view in the parameter string ("zbdata", "ViewJssbSbjl_Handle"). Two reports
// show the details: the schedule of adjustment items (jssb_schedule.cpp) and the main table with the
// wage totals (jssb_main_table.cpp). Amounts typed into either recompute the detail; the save goes to
// the settlement component and tells the records view that opened the form to reload its page.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmJssbBbtx_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kJssbBbtxMenuCode[] = "01-08-01-00";
inline constexpr char kJssbBbtxFunction[] = "M7300-01-08-01-00";
// Sent to the records view after a save: it shows its current page again.
inline constexpr win::UINT kJssbSavedMessage = 1640;

class TFrmJssbBbtx : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmJssbBbtxMembers {
public:
  TFrmJssbBbtx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmJssbBbtx(vcl::TComponent* owner) : TFrmJssbBbtx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnXzfqClick(vcl::TObject* sender);
  void btnStepClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void mmoBzChange(vcl::TObject* sender);
  void rdZcClick(vcl::TObject* sender);
  void pnlJsnfxzPaint(vcl::TObject* sender);
  void pnlZbhjPaint(vcl::TObject* sender);
  void ImgBbStatePaint(vcl::TObject* sender);

  grid::TAdvStringGrid* Schedule() const { return schedule_; }
  grid::TAdvStringGrid* MainTable() const { return mainTable_; }
  const nlohmann::json& Main() const { return main_; }
  const nlohmann::json& Details() const { return details_; }
  bool Editable() const { return editable_; }
  bool Modified() const { return modified_; }
  // The schedule's increase and decrease rows, each with its total row (0 when the list is empty).
  int IncreaseRows() const { return increaseRows_; }
  int DecreaseRows() const { return decreaseRows_; }
  // Answers whether the declaration is saved (or had nothing to save).
  bool SaveJssb();

private:
  void InitJsnfXz();
  void StartNew();
  void OpenSaved(const std::string& zbdata, const std::string& handle);
  void ShowReports();
  void ShowStep(int step);
  void CloseView();
  void TellRecordsView();
  // The schedule (jssb_schedule.cpp).
  void CreateSchedule();
  void ShowJssbSchedule();
  void SetUpScheduleLook();
  void EditScheduleCell(int col, int row, std::string& value);
  bool ScheduleCellEditable(int col, int row) const;
  void SaveScheduleWidths();
  void SaveMainWidths();
  // The main table (jssb_main_table.cpp).
  void CreateMainTable();
  void ShowJssbMainTable();
  void SetUpMainLook();
  void EditWageCell(int row, std::string& value);
  void RecalcJssbMx(size_t index);
  void ShowFeeTotal();

  grid::TAdvStringGrid* schedule_ = nullptr;
  grid::TAdvStringGrid* mainTable_ = nullptr;
  nlohmann::json main_ = nlohmann::json::object();
  nlohmann::json details_ = nlohmann::json::array();
  bool editable_ = true;
  bool modified_ = false;
  // Set while the view fills its controls, whose change events must not count as edits.
  bool filling_ = false;
  win::HWND recordsView_ = 0;
  int increaseRows_ = 0;
  int decreaseRows_ = 0;
};

}  // namespace velquor
