#pragma once
// TfrmTxzggz_plxg ("批量修改") of the retirees' wages: the batch change of the new-hire views without the
// effective months; the fixed amount is read by the retirees' service.

#include "host/hntxzggz_intf.h"
#include "velquor/wage/njfgz_plxg_dialog.h"

namespace velquor {

class TfrmTxzggz_plxg : public TfrmNjfgz_plxg {
public:
  explicit TfrmTxzggz_plxg(vcl::TComponent* owner) : TfrmNjfgz_plxg(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing.
  void UseService(host::IhntxzggzIntf* wages);

protected:
  bool ParseAmount(const std::string& text, double& amount) override;

private:
  rtl::ComPtr<host::IhntxzggzIntf> retirees_;
};

// True on "确定", the parameters (then made by the service when null) filled; cancelled, they stay untouched.
bool ExecTxzggzPlxg(rtl::ComPtr<host::IWageBatchParams>& params);

}  // namespace velquor
