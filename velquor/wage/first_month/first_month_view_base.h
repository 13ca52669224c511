#pragma once
// What the two first-month wage views (by person, by insurance type) share: the same form (toolbar,
// declaration-mode switch, person search, group picker, hint bar), the query of the staged rows for the
// picked person or the chosen group, "查询" that stages a picked person not yet listed, "重置", the fold
// of the condition panel and the closing question. Each view supplies its kind's service and rows.
// Menu codes 01-03-01-12 (by person) and 01-03-01-13 (by insurance type).

#include <string>

#include "forms/FirstMonthViewBase_members.h"
#include "host/njfgz_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/wage_person_search.h"

namespace velquor {

class TPopGroupTree;

class TFirstMonthViewBase : public Tfrm_PageViewBase, public forms::FirstMonthViewBaseMembers {
public:
  TFirstMonthViewBase(vcl::TComponent* owner, const std::string& params);
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The layouts of both views name these alike; each view answers them.
  virtual void FormShow(vcl::TObject* sender) = 0;
  virtual void btnSubmitClick(vcl::TObject* sender) = 0;
  virtual void btnDeleteClick(vcl::TObject* sender) = 0;
  virtual void btnDglrClick(vcl::TObject* sender) = 0;
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchAddClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);

  void ApplyPageSize() override;
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override;

  // The query: a new condition for the pager and the picked person (or else the chosen group), the count,
  // page 1.
  void LoadStagedPage();
  TPopGroupTree& GroupTree() { return *groupTree_; }
  bool HasPickedPerson() const { return !PickedPersonId().empty(); }

protected:
  // The id-type combo, the group picker (groupTop: its top) and the places of the separator, the fold
  // label and the mode switch; "提交申报" and "删除" disabled; the start timer enabled.
  void PrepareForm(int groupTop);
  void SetRowActionsEnabled(bool enabled);
  WageSearchBoxes SearchBoxes() const { return {edtXm, edtZjhm, cbbZjlx}; }
  void CloseSelf();

  virtual host::InjfgzIntf& Kind() = 0;
  virtual void Start() = 0;
  virtual int32_t CountStaged(host::Injfgz_qc* condition) = 0;
  virtual int32_t ShownRows() const = 0;
  // "" when no person is picked.
  virtual std::string PickedPersonId() const = 0;
  virtual void StagePickedPerson() = 0;
  virtual void ForgetPickedPerson() = 0;

  rtl::ComPtr<host::Injfgz_qc> condition_;

private:
  TPopGroupTree* groupTree_ = nullptr;
  bool expanded_ = true;
};

}  // namespace velquor
