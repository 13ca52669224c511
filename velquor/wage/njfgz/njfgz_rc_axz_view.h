#pragma once
// TfrmNjfgz_rc_axz ("缴费工资申报", view "mirex_view_01-03-01-03"): the new hires' contribution wages
// by insurance type. The by-type persons are staged in the new-hire by-type wage service; the view shows
// one page of them, two or four grid rows a person and a column pair a type, hands each wage, month and
// fee pick to the service at once, and submits the ticked persons as the by-person view does. The
// annual by-type view derives from it (the protected hooks).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/NjfgzAxzView_members.h"
#include "host/njfgz_intf.h"
#include "host/njfgz_type_files_intf.h"
#include "host/njfgz_type_rows_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_submission.h"

namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

class TPopGroupTree;
class TWageTypeGrid;
struct WageTypeCell;
struct WageTypeGridLayout;

inline constexpr char kNjfgzRcAxzMenuCode[] = "01-03-01-03";

class TfrmNjfgz_rc_axz : public Tfrm_PageViewBase, public forms::NjfgzAxzViewMembers {
public:
  TfrmNjfgz_rc_axz(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_rc_axz(vcl::TComponent* owner) : TfrmNjfgz_rc_axz(owner, "") {}
  ~TfrmNjfgz_rc_axz() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  virtual void btnSubmitClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  virtual void btnBatchUpdateClick(vcl::TObject* sender);
  void btnSearchAddClick(vcl::TObject* sender);
  void btnExportCbzgClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void rbAryMouseDown(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;

  void LoadStagedPage();
  host::Injfgz_rykzItem* PickedPerson() const { return pick_.Picked(); }
  TWageTypeGrid& TypeGrid() { return *grid_; }
  controls::TPopControl& ppAdd() { return *ppAdd_; }
  controls::TPopControl& ppExport() { return *ppExport_; }

protected:
  // The kind's service; its by-type rows are answered through QueryInterface.
  virtual rtl::ComPtr<host::InjfgzIntf> OpenKind();
  virtual WageTypeGridLayout GridLayout(const std::string& typeCodes);
  virtual int RowsPerPerson();
  // The toolbar's visible controls, laid out from x = 14, and the add menu's entries (key, caption).
  virtual std::vector<vcl::TControl*> ToolbarControls();
  virtual std::vector<std::pair<std::string, std::string>> AddMenuEntries();
  // The kind's own add-menu entries ("add_single", "batch_add"); the files' entries are the base's.
  virtual void AddMenuSelected(const std::string& entry);
  // Asked by the import about wages outside their limits; null: the import does not ask.
  virtual host::WageImportConfirm ImportConfirm() { return nullptr; }
  // After the service took the new wage: whether it is kept (the annual view's limit question).
  virtual bool KeepsNewWage(host::Injfgz_xzsxnyItem&) { return true; }
  // The function "按人员申报" opens.
  virtual const char* PersonViewFunction() const;
  // The kind's own part of showing (after the toolbar) and of the first load (before anything is staged).
  virtual void Shown() {}
  virtual void BeforeFirstLoad() {}
  // Whether a person chosen in a search box stays picked: the new hires' view tests a person chosen by
  // name for being a new hire.
  virtual bool MayPickPerson(host::Injfgz_rykzItem& person, bool byName);
  // Whether the service checks each typed wage (the adjustment's does not).
  virtual bool ChecksEachWage() const { return true; }
  virtual int ToolbarLeft() const { return 14; }
  int ShownPersons() const { return pagePersons_ ? pagePersons_->GetCount() : 0; }
  virtual void SetRowActionsEnabled(bool enabled);
  host::InjfgzIntf& Kind() { return *wages_; }
  host::Injfgz_rc_axzRowsIntf& Rows() { return *rows_; }
  bool ConfirmClearStaged();
  void BatchAddPersons(const std::function<int(host::Injfgz_qc*)>& show = nullptr);
  rtl::ComPtr<host::Injfgz_rykzItems> CollectCheckedPersons() const;
  bool CheckPersonsForSubmit(host::Injfgz_rykzItems& persons);
  // The checks, the confirmation, the submission and its outcome (routine: the log name).
  void SubmitPersons(host::Injfgz_rykzItems& persons, const char* routine, const WageSubmissionEnding& ending = {});
  void CloseSelf();
  // Batch modify without months: the ticked persons are modified and stored when mayStore agrees.
  void ModifyWithoutMonths(const std::function<bool(host::Injfgz_rykzItems& persons)>& mayStore);

private:
  // njfgz_rc_axz_view.cpp
  void BuildToolbar();
  // njfgz_rc_axz_files.cpp
  void AddMenuPicked(const std::string& entry);
  void ExportMenuSelected(const std::string& entry);
  void ImportWages();
  void ExportPersons(bool tickedOnly);
  // The error-record dialog's "导出数据": the submitted persons the error rows name, without a message.
  void ExportErrorPersons(host::Injfgz_rykzItems& submitted);
  bool CellEdited(const WageTypeCell& cell, std::string& text);
  bool WageEdited(const WageTypeCell& cell, std::string& text);
  bool MonthEdited(const WageTypeCell& cell, std::string& text);
  bool FeeEdited(const WageTypeCell& cell, std::string& text);
  // Takes the changed entry into the service's person, stores it and writes the person's cells again.
  void StoreEntry(const WageTypeCell& cell, rtl::ComPtr<host::Injfgz_rykzItem> person,
                  host::Injfgz_xzsxnyItem& entry);
  TWageTypeGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  controls::TPopControl* ppAdd_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  rtl::ComPtr<host::InjfgzIntf> wages_;
  rtl::ComPtr<host::Injfgz_rc_axzRowsIntf> rows_;
  rtl::ComPtr<host::Injfgz_xzFilesIntf> files_;
  rtl::ComPtr<host::Injfgz_rykzItems> pagePersons_;
  rtl::ComPtr<host::Injfgz_ryItems> errorRows_;
  rtl::ComPtr<host::Injfgz_qc> condition_;
  TWageTypePersonPick pick_;
  bool addEmpty_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
