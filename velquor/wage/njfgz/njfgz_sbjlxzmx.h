#pragma once
// TNjfgz_sbjlxzmx: a declaration's details by person and insurance type (eleven columns); the two fee
// columns only with the system switch "ENABLE_JFGZ_FEXD" "Y".

#include "velquor/wage/njfgz_sbjlmx_proxy.h"

namespace velquor {

class TNjfgz_sbjlxzmx : public TNjfgz_sbjlmxProxy {
public:
  explicit TNjfgz_sbjlxzmx(TfrmNjfgz_sbjlmx& view) : TNjfgz_sbjlmxProxy(view) {}

  void BuildTitles() override;
  void CreateGrid() override;
  int32_t CountRows() override;
  std::string GetTemplatePath() override;
  WageDetailTotals GetTotals() override;

protected:
  void QueryRows(rtl::ComPtr<host::Injfgz_mxItems>& rows, host::Injfgz_qc* condition,
                 host::IProgressView* progress) override;
  std::vector<WageDetailCell> RowCells(host::Injfgz_mxItem& row) override;
  int StatusColumn() const override { return 9; }
  std::set<int> RightAlignedColumns() const override { return {4}; }
  void TrimSheet(office::Sheet& sheet) override;
};

}  // namespace velquor
