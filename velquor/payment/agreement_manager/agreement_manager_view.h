#pragma once
// TFrmDwsfxygl (menu code 01-13-01-00): the company's tripartite agreements with the operations their
// batch-debit flag and status allow: change, void, verify, revoke and, in area "45", the annuity flag.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmDwsfxygl_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "win/types.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TGridOperMgr;

inline constexpr char kAgreementManagerMenuCode[] = "01-13-01-00";
// Posted by the view to itself at the end of showing: the first load.
inline constexpr win::UINT kAgreementsFirstLoad = 0x8307;

class TFrmDwsfxygl : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmDwsfxyglMembers {
public:
  TFrmDwsfxygl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmDwsfxygl(vcl::TComponent* owner) : TFrmDwsfxygl(owner, "") {}
  ~TFrmDwsfxygl() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnNewClick(vcl::TObject* sender);
  void btnRefreshClick(vcl::TObject* sender);
  // A link of the operation column: "修改", "作废", "撤销", "验证" or "修改年金标志".
  void LinkClick(int row, const std::string& word);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TGridOperMgr* Operations() const { return operations_.get(); }
  const nlohmann::json& Agreements() const { return agreements_; }

private:
  void CreateGrid();
  void Refresh();
  void FillGrid();
  void WriteRow(int row);
  // The operations (agreement_manager_actions.cpp); index is the agreement's.
  void ChangeAgreement(size_t index);
  void VerifyAgreement(size_t index);
  void VoidAgreement(size_t index);
  void RevokeAgreement(size_t index);
  void ChangeAnnuityFlag(size_t index);

  grid::TAdvStringGrid* grid_ = nullptr;
  std::unique_ptr<TGridOperMgr> operations_;
  nlohmann::json agreements_ = nlohmann::json::array();
  bool annuityArea_ = false;
};

}  // namespace velquor
