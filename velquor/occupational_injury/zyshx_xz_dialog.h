#pragma once
// TfrmZyshxXz ("添加单个职工", title "新增"): the items of last month that one unit number and agency may
// declare, with their payment standards; the ticked ones with their order counts are checked and handed
// back. A single unit number and a single agency are chosen, and queried, by themselves.

#include <memory>

#include "dialogs/customed_dlg.h"
#include "forms/frmZyshxXz_members.h"
#include "host/ptqy_declaration_intf.h"

namespace velquor {

class PtqyItemGrid;

class TfrmZyshxXz : public dialogs::Tfrm_CustomedDlg, public forms::frmZyshxXzMembers {
public:
  explicit TfrmZyshxXz(vcl::TComponent* owner);
  ~TfrmZyshxXz() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void cbbDwbhChange(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  void SetBaseRatios(host::IPtqyBaseRatioList* baseRatios) { baseRatios_ = baseRatios; }
  // The items handed back after "保存".
  rtl::ComPtr<host::IPtqySbItemList> Chosen() const { return chosen_; }
  PtqyItemGrid& Items() const { return *grid_; }

protected:
  void LoadLayout() override;

private:
  void CheckChanged(int row, bool state);

  std::unique_ptr<PtqyItemGrid> grid_;
  rtl::ComPtr<host::IPtqyBaseRatioList> baseRatios_;
  rtl::ComPtr<host::IPtqySbItemList> items_;
  rtl::ComPtr<host::IPtqySbItemList> chosen_;
};

// True with the chosen items when the dialog closed with "保存"; the form is freed in every case.
bool ShowZyshxXz(host::IPtqyBaseRatioList* baseRatios, rtl::ComPtr<host::IPtqySbItemList>& chosen);

}  // namespace velquor
