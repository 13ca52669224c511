/*
 * Shows the lines that the rule check refused, each with its reason, in the error dialog inherited
 * from TfrmNjfgz_cwjl. ExecTxzggzCwjl hands the records over before the dialog runs, and the
 * overrides supply titles, count and texts from them. The export stays a callback of the caller.
 */
#include "velquor/wage/txzggz/txzggz_cwjl_form.h"

#include "velquor/wage/txzggz/retiree_wage_rows.h"
#include "velquor/wage/wage_dialog_run.h"

namespace velquor {

namespace {

// The order has to match the texts that ErrorTexts builds.
const common::TGridTitle kRetireeErrorTitles[] = {{200, "错误原因"}, {160, "姓名"},     {160, "证件类型"},
                                                  {160, "证件号码"}, {200, "社办经办机构"}, {160, "单位编号"},
                                                  {160, "人员编号"}, {160, "险种类型"}};

}  // namespace

const vcl::TComponentClass& TfrmTxzggz_cwjl::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmTxzggz_cwjl>("TfrmTxzggz_cwjl", &TfrmNjfgz_cwjl::StaticClass());
  return cls;
}

void TfrmTxzggz_cwjl::SetRetireeErrors(int32_t tickedRows, host::Ihntxzggz_items* errorRows,
                                       WageErrorExport exportRows) {
  // The base gets null for its own rows, since the retirees' records are of another type and reach
  // it through the overrides.
  SetErrors(tickedRows, nullptr, std::move(exportRows));
  retireeErrors_ = errorRows;
}

const char* TfrmTxzggz_cwjl::GridSection() const { return "TfrmTxzggz_cwjl"; }

std::span<const common::TGridTitle> TfrmTxzggz_cwjl::GridTitles() const { return kRetireeErrorTitles; }

// Zero without records, which also keeps ErrorTexts from touching a null list.
int32_t TfrmTxzggz_cwjl::ErrorCount() const { return retireeErrors_ ? retireeErrors_->GetCount() : 0; }

// One reason, three person texts and four line texts make the eight columns; the wage is not among
// them.
std::vector<std::vector<std::string>> TfrmTxzggz_cwjl::ErrorTexts() const {
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < ErrorCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    retireeErrors_->GetItem(i, row);
    std::string reason;
    row->GetErrorReason(reason);
    std::vector<std::string> texts{reason};
    for (std::string& text : RetireePersonTexts(*row)) texts.push_back(std::move(text));
    for (std::string& text : RetireeLineTexts(*row)) texts.push_back(std::move(text));
    rows.push_back(std::move(texts));
  }
  return rows;
}

void ExecTxzggzCwjl(int32_t tickedRows, host::Ihntxzggz_items* errorRows, WageErrorExport exportRows) {
  RunWageDialog<TfrmTxzggz_cwjl>("ExecTxzggzCwjl", [&](TfrmTxzggz_cwjl& dialog) {
    dialog.SetRetireeErrors(tickedRows, errorRows, std::move(exportRows));
  });
}

}  // namespace velquor
