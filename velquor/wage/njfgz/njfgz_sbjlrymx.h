#pragma once
// TNjfgz_sbjlrymx: a declaration's details person by person (nine columns); the former-wage title says
// what the declaration's type compared with.

#include "velquor/wage/njfgz_sbjlmx_proxy.h"

namespace velquor {

class TNjfgz_sbjlrymx : public TNjfgz_sbjlmxProxy {
public:
  explicit TNjfgz_sbjlrymx(TfrmNjfgz_sbjlmx& view) : TNjfgz_sbjlmxProxy(view) {}

  void BuildTitles() override;
  void CreateGrid() override;
  int32_t CountRows() override;
  std::string GetTemplatePath() override;
  WageDetailTotals GetTotals() override;

protected:
  void QueryRows(rtl::ComPtr<host::Injfgz_mxItems>& rows, host::Injfgz_qc* condition,
                 host::IProgressView* progress) override;
  std::vector<WageDetailCell> RowCells(host::Injfgz_mxItem& row) override;
  int StatusColumn() const override { return 7; }
  std::set<int> RightAlignedColumns() const override { return {3, 4}; }
  void PrepareSheet(office::Sheet& sheet) override;
};

}  // namespace velquor
