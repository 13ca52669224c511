#pragma once
// TFrmSbJfMode ("用人单位申报缴费方式选择", menu code 01-10-01-00): self or automatic declaration and
// payment, which is the batch-debit flag of the company's verified tripartite agreements.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmSbJfMode_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace host {
struct IProgressView;
}

namespace velquor {

inline constexpr char kPaymentModeMenuCode[] = "01-10-01-00";

// The flag after switching an agreement to automatic debit, or back to self payment.
std::string PkbzSwitchedOn(const std::string& pkbz);
std::string PkbzSwitchedOff(const std::string& pkbz);

class TFrmSbJfMode : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmSbJfModeMembers {
public:
  TFrmSbJfMode(vcl::TComponent* owner, const std::string& params);
  explicit TFrmSbJfMode(vcl::TComponent* owner) : TFrmSbJfMode(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void rbZxsbjfClick(vcl::TObject* sender);
  void lblRefreshClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  // A row's radio button turned on: the row becomes the chosen agreement when it may be chosen.
  void ChooseRow(int row);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Agreements() const { return agreements_; }
  int CurrentIndex() const { return current_; }
  int ChosenIndex() const { return chosen_; }

private:
  void CreateGrid();
  void Reset();
  void LoadAgreements();
  void ShowAgreements();
  void FillGrid();
  bool RowChoosable(int row) const;
  std::string BankKindName(const nlohmann::json& agreement) const;
  // The change (payment_mode_change.cpp).
  std::string ChangeRefusal() const;
  bool ApplyChange(std::string& done, std::string& error);
  bool SwitchAgreement(size_t index, bool on, host::IProgressView* progress, std::string& error);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json agreements_ = nlohmann::json::array();
  int current_ = -1;
  int chosen_ = -1;
  int automaticCount_ = 0;
};

}  // namespace velquor
