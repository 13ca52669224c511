#pragma once
// TfrmYgjsgzcxView ("职工缴费工资查询", menu code 01-06-12-00): the unit's employees' contribution wages,
// counted and then queried page by page under the conditions fixed at each search, exported in pages of
// 200000 records, with a reminder bar once the view has stayed open longer than the configured minutes.
// The system switch "ENABLE_JFGZ_FEXD" adds the two fee-share columns after the wage.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/frmYgjsgzcxView_members.h"
#include "host/employee_fee_queries_intf.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TTimer;
}

namespace velquor {

class TPopGroupTree;

inline constexpr char kYgjsgzMenuCode[] = "01-06-12-00";
inline constexpr int32_t kYgjsgzExportPageSize = 200000;

// The list's captions: 12, or 14 with the fee shares.
std::vector<std::string> YgjsgzCaptions(bool feeShares);
// The validity check of a search; the warning that stops it, or "".
std::string YgjsgzValidityWarning(const std::string& start, const std::string& end);
// The wage as shown: a number with two decimals and thousands separators, any other text unchanged.
std::string YgjsgzWageText(const std::string& jfgz);
// A record's values without the serial, the wage as received: the export's row and, the wage formatted,
// the grid's.
std::vector<std::string> YgjsgzRecordValues(const nlohmann::json& record, bool feeShares);
// The reminder's minutes from the parameter text: a non-number counts as 30.
int32_t YgjsgzRemindMinutes(const std::string& text);

class TfrmYgjsgzcxView : public Tfrm_PageViewBase, public forms::frmYgjsgzcxViewMembers {
public:
  TfrmYgjsgzcxView(vcl::TComponent* owner, const std::string& params);
  explicit TfrmYgjsgzcxView(vcl::TComponent* owner) : TfrmYgjsgzcxView(owner, "") {}
  ~TfrmYgjsgzcxView() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbDwbhChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void tmrUpdateRemindTimer(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TPopGroupTree* GroupTree() const { return groupTree_; }
  vcl::TTimer* RemindTimer() const { return tmrUpdateRemind_; }
  const host::JfgzCondition& Condition() const { return condition_; }
  int ColumnShift() const { return shift_; }

private:
  void CreateGrid();
  void WriteRow(int row, const nlohmann::json& record);
  host::JfgzCondition ReadCondition() const;
  void FirstLoad();
  // The export's steps (ygjsgz_export.cpp).
  void WriteExport(const std::string& source, const std::string& file);

  grid::TAdvStringGrid* grid_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
  vcl::TTimer* tmrUpdateRemind_ = nullptr;
  host::JfgzCondition condition_;
  int shift_ = 0;
};

}  // namespace velquor
