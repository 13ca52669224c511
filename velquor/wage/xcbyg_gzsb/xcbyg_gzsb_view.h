#pragma once
// Tfrm_XcbygGzsb ("新参保职工工资申报", view "mirex_view_01-03-01-11"): the monthly wages of newly insured
// employees, one row per employee, contribution year and effective period, kept by the newly insured
// wage manager. A public institution chooses among establishment staff, non-establishment staff and
// retirees (establishment staff and retirees with a social and a medical wage); other units see one list
// with one wage. The view loads through the manager with a JSON query object and shows one page of the
// chosen list.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/frm_XcbygGzsb_members.h"
#include "host/xcbyg_gzsb_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/new_insured_rules.h"

namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

class TTickWageGrid;

inline constexpr char kXcbygGzsbMenuCode[] = "01-03-01-11";

class Tfrm_XcbygGzsb : public Tfrm_PageViewBase, public forms::frm_XcbygGzsbMembers {
public:
  enum class Grid { A, B, B1, B2 };

  Tfrm_XcbygGzsb(vcl::TComponent* owner, const std::string& params);
  explicit Tfrm_XcbygGzsb(vcl::TComponent* owner) : Tfrm_XcbygGzsb(owner, "") {}
  ~Tfrm_XcbygGzsb() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnImportClick(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender);
  void btnSubmitAllClick(vcl::TObject* sender);
  void ppExportPopSelect(const std::string& entry);
  void cbxCbrylxChange(vcl::TObject* sender);
  void edtZgxxEnter(vcl::TObject* sender);
  void edtZgxxExit(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;

  TTickWageGrid& GridOf(Grid grid) { return *grids_[static_cast<int>(grid)]; }
  // The grid of the shown list.
  TTickWageGrid& CurrentGrid();
  const nlohmann::json& Query() const { return query_; }
  bool SplitMode() const;
  // "0", "1" or "2" of the shown list.
  std::string TypeCode() const;
  controls::TPopControl& ExportMenu() { return *ppExport_; }

private:
  void BuildGrids();
  void BuildToolbar();
  void Start();
  void InitUI();
  void Search();
  bool LoadPage();
  void FillPersonTypes();
  void RefreshUI();
  bool ShowGridData();
  void ShowTotals(const nlohmann::json& totals);
  bool EditCell(int col) const;
  bool CanEdit(int col, int row) const;
  std::string CellHint(int col, int row) const;
  bool WageEdited(int col, int row, std::string& text);
  void SetSubmitEnabled(bool enabled);
  const host::NewInsuredWageRow* PageRow(int row) const;
  new_insured::NewInsuredRows Selection();
  void DoSubmit(const new_insured::NewInsuredRows& rows, bool all);
  void ExportRows(bool selected);
  void CloseSelf();
  std::string FilterText() const;

  TTickWageGrid* grids_[4] = {};
  controls::TPopControl* ppExport_ = nullptr;
  controls::TPopControl* ppSubmit_ = nullptr;
  rtl::ComPtr<host::IXcbygGzsbMgr> manager_;
  nlohmann::json query_;
  bool inited_ = false;
  bool publicInstitution_ = false;
  bool pageSelectable_ = false;
  bool expanded_ = true;
  std::string threshold_;
  new_insured::NewInsuredRows current_;
  new_insured::NewInsuredRows page_;
  new_insured::SegmentMap segments_;
};

}  // namespace velquor
