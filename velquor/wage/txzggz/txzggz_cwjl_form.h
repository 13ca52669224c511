#pragma once
// TfrmTxzggz_cwjl ("缴费工资错误记录") of the retirees' wages: the error-record dialog of the new-hire views
// with the retirees' columns (reason, person, registration and insurance type).

#include "host/hntxzggz_intf.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"

namespace velquor {

class TfrmTxzggz_cwjl : public TfrmNjfgz_cwjl {
public:
  explicit TfrmTxzggz_cwjl(vcl::TComponent* owner) : TfrmNjfgz_cwjl(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing.
  void SetRetireeErrors(int32_t tickedRows, host::Ihntxzggz_items* errorRows, WageErrorExport exportRows);

protected:
  const char* GridSection() const override;
  std::span<const common::TGridTitle> GridTitles() const override;
  int32_t ErrorCount() const override;
  std::vector<std::vector<std::string>> ErrorTexts() const override;

private:
  rtl::ComPtr<host::Ihntxzggz_items> retireeErrors_;
};

void ExecTxzggzCwjl(int32_t tickedRows, host::Ihntxzggz_items* errorRows, WageErrorExport exportRows);

}  // namespace velquor
