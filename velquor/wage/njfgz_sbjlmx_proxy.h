#pragma once
// TNjfgz_sbjlmxProxy: what the two layouts of a wage declaration's details share, the person details
// (TNjfgz_sbjlrymx) and the insurance-type details (TNjfgz_sbjlxzmx). A layout owns its grid in the
// view's grid panel, shows one page of rows, counts them, and exports every matching row into a copy
// of its workbook template: amounts as numbers (no cell for -1), everything else as text. A failed
// status cell shows its reason as hint, under a hand, and in a box when clicked.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "grid/adv_string_grid.h"
#include "host/njfgz_intf.h"

namespace office {
class Sheet;
}

namespace velquor {

class TfrmNjfgz_sbjlmx;

// One cell of a detail row: the grid's text, and for amounts the value the workbook takes.
struct WageDetailCell {
  std::string text;
  bool amount = false;
  double value = -1;
};

struct WageDetailTotals {
  int32_t total = 0;
  int32_t succeeded = 0;
  int32_t failed = 0;
};

class TNjfgz_sbjlmxProxy {
public:
  virtual ~TNjfgz_sbjlmxProxy();
  TNjfgz_sbjlmxProxy(const TNjfgz_sbjlmxProxy&) = delete;
  TNjfgz_sbjlmxProxy& operator=(const TNjfgz_sbjlmxProxy&) = delete;

  // The layout of the record's declaration mode (1: by insurance type), with its titles and grid.
  static std::unique_ptr<TNjfgz_sbjlmxProxy> ForMode(TfrmNjfgz_sbjlmx& view, int32_t declareMode);

  virtual void BuildTitles() = 0;
  virtual void CreateGrid();
  virtual void GetCellAlignment(int row, int col, grid::TAlignment& h, grid::TVAlignment& v);
  virtual void GetCellColor(int row, int col, vcl::TBrush& brush, vcl::TFont& font);
  virtual void GridMouseMove(int row, int col, vcl::TCursor& cursor);
  virtual void GetCellHint(int row, int col, std::string& hint);
  virtual void ClickCell(int row, int col);
  virtual int32_t CountRows() = 0;
  virtual void ShowPage(int32_t page);
  virtual std::string GetTemplatePath() = 0;
  virtual bool ExportTo(const std::string& file);
  virtual WageDetailTotals GetTotals() = 0;

  grid::TAdvStringGrid& Grid() { return *grid_; }
  // Why the last export failed (the message is not shown).
  const std::string& ErrorText() const { return error_; }

protected:
  explicit TNjfgz_sbjlmxProxy(TfrmNjfgz_sbjlmx& view) : view_(view) {}

  virtual void QueryRows(rtl::ComPtr<host::Injfgz_mxItems>& rows, host::Injfgz_qc* condition,
                         host::IProgressView* progress) = 0;
  virtual std::vector<WageDetailCell> RowCells(host::Injfgz_mxItem& row) = 0;
  virtual int StatusColumn() const = 0;
  virtual std::set<int> RightAlignedColumns() const = 0;
  // The template's header before the rows go in, and the columns deleted after.
  virtual void PrepareSheet(office::Sheet&) {}
  virtual void TrimSheet(office::Sheet& sheet);

  bool SinglePeriod() const;
  bool ShowsMonthColumns() const;
  std::string TemplateNamed(const std::string& fileName) const;
  std::string ResultText(host::Injfgz_mxItem& row) const;

  TfrmNjfgz_sbjlmx& view_;
  std::vector<common::TGridTitle> titles_;
  rtl::ComPtr<host::Injfgz_mxItems> rows_;
  grid::TAdvStringGrid* grid_ = nullptr;
  std::string error_;

private:
  rtl::ComPtr<host::Injfgz_mxItem> PageRow(int row) const;
  bool FailedStatusCell(int row, int col) const;
  rtl::ComPtr<host::Injfgz_qc> ExportCondition() const;
  void WriteWorkbook(const std::string& file, host::Injfgz_mxItems& rows, host::IProgressView& progress);
};

}  // namespace velquor
