#pragma once
// TfrmNjfgz_pltj_rc ("批量添加职工"): the condition of the new hires to stage at once: a unit number, a
// group, stopped or not, without a declared wage or not. The caller's condition is filled on "保存"
// (result 1) and "保存并继续" (result 2); "取消" leaves it and gives 0.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgz_pltj_rc_members.h"
#include "host/njfgz_items_intf.h"

namespace velquor {

class TPopGroupTree;

class TfrmNjfgz_pltj_rc : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgz_pltj_rcMembers {
public:
  explicit TfrmNjfgz_pltj_rc(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing; filled when saved.
  void SetCondition(host::Injfgz_qc* condition) { condition_ = condition; }
  int Result() const { return result_; }
  TPopGroupTree& GroupTree() { return *groupTree_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnCancelClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void btnSaveContinueClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  // The wage filter of the kind: -1 all, 1 without a wage, 0 with one.
  virtual void SetWageFilter(host::Injfgz_qc& condition, int32_t value) { condition.SetNoWageFilter(value); }

private:
  void FillUnitNumbers();
  void Save(int result);

  rtl::ComPtr<host::Injfgz_qc> condition_;
  TPopGroupTree* groupTree_ = nullptr;
  int result_ = 0;
};

// 0 cancelled, 1 "保存", 2 "保存并继续"; the condition is filled unless cancelled.
int ShowNjfgz_pltj_rc(host::Injfgz_qc* condition);

}  // namespace velquor
