#pragma once
// TfrmNjfgz_rc_ary ("缴费工资申报", view "mirex_view_01-03-01-01"): the new hires' contribution wages
// person by person. The rows are staged in the new-hire wage service; the view shows one page of them,
// hands every edit, delete, import and clearing to the service at once, and submits the ticked rows.
// After a fully accepted submission it opens the declaration records (or first offers the unit total
// wage); the radio buttons switch to the by-type view of the same kind.

#include <string>
#include <vector>

#include "host/njfgz_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/wage_person_search.h"

namespace vcl {
class TPanel;
class TShape;
class TTimer;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TIntelligentSearchEx;
class TNuvComboBox;
class TNuvRadioButton;
class TNuvSpeedButton;
class TPopControl;
}  // namespace controls

namespace velquor {

class TPopGroupTree;
class TWagePersonGrid;

inline constexpr char kNjfgzRcAryMenuCode[] = "01-03-01-01";

class TfrmNjfgz_rc_ary : public Tfrm_PageViewBase {
public:
  TfrmNjfgz_rc_ary(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_rc_ary(vcl::TComponent* owner) : TfrmNjfgz_rc_ary(owner, "") {}
  ~TfrmNjfgz_rc_ary() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TBrelPanel* pnlTop = nullptr;
  controls::TNuvSpeedButton* btnSubmit = nullptr;
  controls::TNuvSpeedButton* btnExportCbzg = nullptr;
  controls::TNuvSpeedButton* btnDelete = nullptr;
  controls::TNuvSpeedButton* btnBatchUpdate = nullptr;
  controls::TNuvSpeedButton* btnSearchAdd = nullptr;
  controls::TNuvSpeedButton* btnReset = nullptr;
  vcl::TShape* shpSplit = nullptr;
  vcl::TLabel* lblExpand = nullptr;
  vcl::TLabel* lblGroup = nullptr;
  vcl::TPanel* pnlMode = nullptr;
  controls::TNuvRadioButton* rbAry = nullptr;
  controls::TNuvRadioButton* rbAxz = nullptr;
  controls::TIntelligentSearchEx* edtXm = nullptr;
  controls::TNuvComboBox* cbbZjlx = nullptr;
  controls::TIntelligentSearchEx* edtZjhm = nullptr;
  vcl::TPanel* pnlHint = nullptr;
  vcl::TPanel* pnlGrid = nullptr;
  vcl::TTimer* tmrInit = nullptr;

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  void btnBatchUpdateClick(vcl::TObject* sender);
  void btnSearchAddClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportCbzgClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void rbAxzMouseDown(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;

  // The query: a new condition from the pager and the person picked (or else the group), the count, page 1.
  void LoadStagedPage();
  host::Injfgz_ryItem* PickedPerson() const { return pick_.Picked(); }
  TWagePersonGrid& PersonGrid() { return *grid_; }
  TPopGroupTree& GroupTree() { return *groupTree_; }
  controls::TPopControl& ppAdd() { return *ppAdd_; }
  controls::TPopControl& ppExport() { return *ppExport_; }
  host::Injfgz_ryItems& PageRows() { return *pageRows_; }

private:
  // frm_njfgz_rc_ary.cpp
  void BuildToolbar();
  void FillIdTypes();
  void SetRowActionsEnabled(bool enabled);
  rtl::ComPtr<host::Injfgz_ryItem> PageRow(int row) const;
  bool CellEdited(int col, int row, std::string& text);
  bool WageEdited(host::Injfgz_ryItem& row, std::string& text);
  bool MonthEdited(host::Injfgz_ryItem& row, bool firstMonth, std::string& text);
  // njfgz_rc_ary_start.cpp
  void Start();
  // False when the view must not stay: it opened the by-type view or refused the unit.
  bool CheckDeclarationMode();
  void SwitchToTypeView(std::string params);
  void PromptEmptyWages();
  void PromptReuseWages();
  // njfgz_rc_ary_actions.cpp
  bool ConfirmClearStaged();
  void BatchAddPersons();
  rtl::ComPtr<host::Injfgz_ryItems> CollectCheckedRows() const;
  bool CheckRowsForSubmit(host::Injfgz_ryItems& rows);
  void CloseSelf();
  // njfgz_rc_ary_files.cpp
  void AddMenuSelected(const std::string& entry);
  void ExportMenuSelected(const std::string& entry);
  void ImportWages();
  void DownloadTemplate();
  // A new file named after the prefix and the time, from a save dialog; "" when cancelled or refused
  // (the refusal shown with the prefix).
  std::string ChooseNewFile(const std::string& proposed, const std::string& existsFormat,
                            const std::string& refusalPrefix);
  bool CopyTemplate(const std::string& target);
  void ExportRowsToFile(bool selectedOnly);
  void ExportErrorRows();

  TWagePersonGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  controls::TPopControl* ppAdd_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages_;
  rtl::ComPtr<host::Injfgz_ryItems> pageRows_;
  rtl::ComPtr<host::Injfgz_ryItems> errorRows_;
  rtl::ComPtr<host::Injfgz_qc> condition_;
  TWageRowPick pick_;
  bool noHint_ = false;
  bool switched_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
