#pragma once
// TfrmDwckzhgl ("单位存款账户", menu code 01-13-02-00): the deposit accounts the company reported to the
// tax authority, added, changed, viewed and deleted through their dialogs. Every change is read back from
// the authority, which may accept a report and still leave its outcome open; at most one account is the
// preferred payment account.

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/sbfjn_records_intf.h"
#include "forms/FrmDwckzhgl_members.h"
#include "rtl/com_ptr.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/core/deposit_account_routines.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kDepositAccountsMenuCode[] = "01-13-02-00";

class TfrmDwckzhgl : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmDwckzhglMembers {
public:
  static constexpr int kColView = 10;
  static constexpr int kColDelete = 11;
  static constexpr int kColEdit = 12;
  // How a saved account is looked for in the list read back.
  enum LookupMode { kAddedOrDeleted = 0, kDemoted = 1, kChanged = 2 };

  TfrmDwckzhgl(vcl::TComponent* owner, const std::string& params);
  explicit TfrmDwckzhgl(vcl::TComponent* owner) : TfrmDwckzhgl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnRefreshClick(vcl::TObject* sender);
  void btnNewClick(vcl::TObject* sender);
  void DoClickCell(vcl::TObject* sender, int row, int col);

  bool getData();
  void ShowData();
  bool deleteData(nlohmann::json account);
  bool BeforeSaveCheck(const nlohmann::json& account, std::string& reason);
  int AfterSaveCheck(const nlohmann::json& account, bool isNew);
  // -1 the list could not be read again, 1 the account is found as the mode asks, 0 it is not.
  int FindSavedAccount(const nlohmann::json& account, LookupMode mode);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Accounts() const { return accounts_; }

private:
  void CreateGrid();
  void WriteRow(int row, const nlohmann::json& account);
  void BuildJbxx(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form);
  void BuildData(const nlohmann::json& account, const common::TYhhbInfo* kind, const common::TXzqhInfo* region,
                 const common::TBankInfo* branch, rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record);
  DepositAccountRoutines Routines(bool withClose);
  bool EditAccount(const nlohmann::json* account);
  bool DemotePreferred(nlohmann::json preferred, std::string& reason);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json accounts_ = nlohmann::json::array();
};

}  // namespace velquor
