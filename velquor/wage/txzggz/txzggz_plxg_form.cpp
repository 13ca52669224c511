/*
 * Asks for the kind and value of a batch change, using the dialog inherited from TfrmNjfgz_plxg
 * with the retirees' service reading the amount. ExecTxzggzPlxg runs it and fills the parameters
 * only on "确定".
 */
#include "velquor/wage/txzggz/txzggz_plxg_form.h"

#include <exception>

#include "common/log.h"
#include "vcl/controls/control.h"
#include "velquor/wage/txzggz/retiree_wage_accessor.h"

namespace velquor {

const vcl::TComponentClass& TfrmTxzggz_plxg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmTxzggz_plxg>("TfrmTxzggz_plxg", &TfrmNjfgz_plxg::StaticClass());
  return cls;
}

// Must run before the dialog is shown: without a service ParseAmount refuses every text.
void TfrmTxzggz_plxg::UseService(host::IhntxzggzIntf* wages) {
  retirees_ = wages;
  Prepare(nullptr, false);
  // Without the months the required mark goes before "缴费工资：".
  if (auto* mark = dynamic_cast<vcl::TControl*>(FindComponent("lblRequired"))) mark->SetBounds(40, 30, 10, 19);
}

bool TfrmTxzggz_plxg::ParseAmount(const std::string& text, double& amount) {
  return retirees_ && retirees_->ParseWageAmount(text, amount);
}

bool ExecTxzggzPlxg(rtl::ComPtr<host::IWageBatchParams>& params) {
  TfrmTxzggz_plxg* dialog = nullptr;
  bool ok = false;
  try {
    rtl::ComPtr<host::IhntxzggzIntf> wages = GetIhntxzggzIntf();
    dialog = vcl::Create<TfrmTxzggz_plxg>(nullptr);
    dialog->UseService(wages.Get());
    ok = dialog->ShowModal() == vcl::mrOk;
    // A cancelled dialog leaves the caller's parameters as they were, none made.
    if (ok && !params) wages->NewBatchModifyParams(params);
    // The line above makes sure that there are parameters to fill.
    if (ok) dialog->FillParams(*params);
  } catch (const std::exception& e) {
    common::LogError(std::string("[ExecTxzggzPlxg]") + e.what());
    // The exception may come after "确定", when ok is already true.
    ok = false;
  }
  // Outside the try, so the dialog is freed after an exception too.
  if (dialog != nullptr) dialog->Free();
  return ok;
}

}  // namespace velquor
