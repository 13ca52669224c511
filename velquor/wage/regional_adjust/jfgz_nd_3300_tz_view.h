#pragma once
// TfrmJfgz_Nd_3300_TZ ("缴费工资调整", view "mirex_view_01-03-01-09"): the regional adjustment of this
// year's declared contribution wages (service code 3300). A public institution keeps separate lists of
// establishment staff, non-establishment staff and retirees; establishment staff and retirees carry a
// social-insurance and a medical-insurance wage (mode 1), the others one monthly wage (mode 0). A part
// whose fee is declared may only be raised. Employees come in through the picker TfrmJfgz_Nd_3300_RYXQ.

#include <string>

#include "forms/frmJfgz_Nd_3300_TZ_members.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"

namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

class TRegionalAdjustGrid;

inline constexpr char kJfgzNd3300TzMenuCode[] = "01-03-01-09";
inline constexpr char kRegionalFilterPlaceholder[] = "请输入姓名/证件号码";
// The system parameter keeping the data stamp the staged rows follow: this prefix and the competent
// tax authority's code.
inline constexpr char kRegionalStampPrefix[] = "jfgz_Nd_3300_TZ_";

class TfrmJfgz_Nd_3300_TZ : public Tfrm_PageViewBase, public forms::frmJfgz_Nd_3300_TZMembers {
public:
  TfrmJfgz_Nd_3300_TZ(vcl::TComponent* owner, const std::string& params);
  explicit TfrmJfgz_Nd_3300_TZ(vcl::TComponent* owner) : TfrmJfgz_Nd_3300_TZ(owner, "") {}
  ~TfrmJfgz_Nd_3300_TZ() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSubmitAllClick(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender);
  void btnZGXQClick(vcl::TObject* sender);
  void btnImportClick(vcl::TObject* sender);
  void ppExportPopSelect(const std::string& entry);
  void btnDeleteClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void edtXMHMEnter(vcl::TObject* sender);
  void edtXMHMExit(vcl::TObject* sender);
  void cbxCbrylxChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;

  TRegionalAdjustGrid& Grid() { return *grid_; }
  controls::TPopControl& ExportMenu() { return *ppExport_; }
  int WageMode() const { return mode_; }
  const regional_adjust::RegionalAdjustRows& CurrentList() const { return *current_; }

private:
  // jfgz_nd_3300_tz_view.cpp
  void BuildToolbar();
  void ApplyLayout(int mode);  // -1: the type row only
  void ShowTotals();
  void ShowCurrentList();
  void Search();
  bool LoadData();
  bool WageEdited(int64_t index, host::RegionalWagePart part, std::string& text);
  void SetRowActionsEnabled(bool enabled);
  std::string FilterText() const;
  regional_adjust::RegionalAdjustRows SelectedRows() const;
  // regional_adjust_start.cpp
  bool SynServerData();
  bool DealWithServerDataChange();
  void SetViewWithData();
  // regional_adjust_actions.cpp
  void Submit(const regional_adjust::RegionalAdjustRows& rows, bool selected);
  // The export of the entry: "" done or cancelled, else the failure's reason (possibly empty) in failure.
  bool Export(const std::string& entry, std::string& failure);

  TRegionalAdjustGrid* grid_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  rtl::ComPtr<host::IJfgztz_Nd_3300_ServiceIntf> service_;
  regional_adjust::RegionalAdjustRows allRows_;
  regional_adjust::PersonLists lists_;
  regional_adjust::PickMaps maps_;
  regional_adjust::RegionalAdjustRows* current_ = &lists_.nonEstablishment;
  bool publicInstitution_ = false;
  int mode_ = 0;
  bool expanded_ = true;
};

}  // namespace velquor
