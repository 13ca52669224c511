#pragma once
// The page view of the by-person wage kinds (new hires, annual wages, adjustments): the staged rows of
// the kind's service, one page of them in a grid where the new wage (and, for the kinds with effective
// months, the months) is typed and staged at once, the add and export menus, delete, batch modify and the
// submission of the ticked rows, the declaration-mode switch and the empty-wage prompt. The kinds' views
// derive from it with their service, their start-up and their way of ending a submission.

#include <string>
#include <vector>

#include "forms/WagePersonView_members.h"
#include "host/njfgz_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/wage_person_search.h"

namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

class TPopGroupTree;
class TWagePersonGrid;
struct WageSubmissionEnding;

struct WagePersonViewLook {
  const char* section;       // the grid's column widths
  const char* oldWageTitle;  // column 5
  const char* className;     // the log names of the handlers
  int toolbarLeft;           // the first toolbar control's x
  // The new-hire kind: effective months in columns 7 and 8 and in the batch dialogs, and a typed wage
  // taken as it is; the other kinds have the service check it at once.
  bool months = false;
};

class TWagePersonView : public Tfrm_PageViewBase, public forms::WagePersonViewMembers {
public:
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
  controls::TPopControl& ppAdd() { return *ppAdd_; }
  controls::TPopControl& ppExport() { return *ppExport_; }
  host::Injfgz_ryItems& PageRows() { return *pageRows_; }
  int32_t PageRowCount() const { return pageRows_ ? pageRows_->GetCount() : 0; }

protected:
  TWagePersonView(vcl::TComponent* owner, const std::string& params, const WagePersonViewLook& look);
  ~TWagePersonView() override;

  // The kind's service, asked once when the view shows.
  virtual rtl::ComPtr<host::Injfgz_ryIntf> WageService() = 0;
  // The kind's own part of showing, after the grid and the toolbar.
  virtual void Shown() {}
  // The work of the start-up timer before the first query; false when the view closes instead.
  virtual bool StartUp() = 0;
  // The toolbar controls, left to right (the visible ones are laid out).
  virtual std::vector<vcl::TControl*> ToolbarControls();
  virtual void AddSingle() = 0;
  // The submission's ending: a second button kept off (annual) or staying open (adjustment); the
  // new-hire kind keeps the shared ending.
  virtual void EndSubmission(WageSubmissionEnding& /*ending*/) {}
  // The by-type twin: its function and its service, which the switch prepares first. Without a
  // service the kind has no by-type view to switch to, and "按险种申报" is refused.
  struct TypeView {
    const char* function = nullptr;
    rtl::ComPtr<host::InjfgzIntf> service;
    bool closes = true;  // the adjustment stays open behind its by-type view
    std::string year;    // the adjustment's prepared year, set on the by-type service's context
  };
  virtual TypeView ByTypeView() { return {}; }
  // A month typed into column 7 (firstMonth) or 8 of a kind with months; false refuses it.
  virtual bool MonthEdited(host::Injfgz_ryItem& /*row*/, bool /*firstMonth*/, std::string& /*text*/) { return false; }

  host::Injfgz_ryIntf& Wages() { return *wages_; }
  // The service prepared with a declaration context (holding the year when one is given); a refusal
  // shows the service's error.
  static bool PrepareDeclaration(host::InjfgzIntf& service, const std::string& year = "");
  bool NoHint() const { return noHint_; }
  // Submits the rows after the pre-submit check; the view closes when another function was opened.
  void SubmitRows(host::Injfgz_ryItems& rows, const char* routine);
  bool ConfirmClearStaged();
  void CloseSelf();
  // The empty-wage prompt: stage the persons without a wage, or (three-way, when the unit also declares
  // by type) switch to the by-type view, which stages them; false when the view switched.
  bool PromptEmptyWages();
  // The declaration mode: true when the view may stay (it declares by person); otherwise it may have
  // switched to the by-type view.
  bool CheckDeclarationMode();

private:
  void BuildToolbar();
  void SetRowActionsEnabled(bool enabled);
  rtl::ComPtr<host::Injfgz_ryItem> PageRow(int row) const;
  bool CellEdited(int col, int row, std::string& text);
  void WageEdited(host::Injfgz_ryItem& row, std::string& text);
  rtl::ComPtr<host::Injfgz_ryItems> CollectCheckedRows() const;
  bool CheckRowsForSubmit(host::Injfgz_ryItems& rows);
  void BatchAddPersons();
  // wage_person_switch.cpp
  bool SwitchToTypeView(const TypeView& typeView, std::string params);
  // wage_person_menus.cpp
  void AddMenuSelected(const std::string& entry);
  void ExportMenuSelected(const std::string& entry);
  void ExportErrorRows();

  WagePersonViewLook look_;
  TWagePersonGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  controls::TPopControl* ppAdd_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  rtl::ComPtr<host::Injfgz_ryIntf> wages_;
  rtl::ComPtr<host::Injfgz_ryItems> pageRows_;
  rtl::ComPtr<host::Injfgz_ryItems> errorRows_;
  rtl::ComPtr<host::Injfgz_qc> condition_;
  TWageRowPick pick_;
  bool noHint_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
