#pragma once
// TfrmTxzggz_dglr ("添加单个职工"): one retired employee's wage lines. The person is picked from the name
// or id-number search; the grid lists the person's lines from that search, each with a box and a typed
// wage. Saving stages the ticked lines, once per person; "保存并继续" stays open for the next person.

#include <memory>
#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmTxzggz_dglr_members.h"
#include "host/hntxzggz_intf.h"
#include "velquor/wage/txzggz/retiree_wage_search.h"

namespace controls {
class TStringListW;
}  // namespace controls

namespace velquor {

class TWagePersonGrid;

class TfrmTxzggz_dglr : public dialogs::Tfrm_CustomedDlg, public forms::frmTxzggz_dglrMembers {
public:
  explicit TfrmTxzggz_dglr(vcl::TComponent* owner);
  ~TfrmTxzggz_dglr() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void edtXmCompleteSelect(vcl::TObject* sender, void* aPointer);
  void btnSaveClick(vcl::TObject* sender);
  void btnSaveContinueClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  TWagePersonGrid& Grid() { return *grid_; }

protected:
  void LoadLayout() override;

private:
  std::unique_ptr<controls::TStringListW> SearchPersons(const std::string& typed, bool byName);
  void Clear();
  void ShowRows();
  bool SaveTicked();

  rtl::ComPtr<host::IhntxzggzIntf> wages_;
  RetireeSearchState search_;
  rtl::ComPtr<host::Ihntxzggz_ry3item> picked_;
  rtl::ComPtr<host::Ihntxzggz_items> rows_;
  std::unique_ptr<TWagePersonGrid> grid_;
};

// True when closed by "保存".
bool ExecTxzggzDglr();

}  // namespace velquor
