#pragma once
// TFrmSbjftzddy (menu code 01-06-09-02): the payment notices of declared but unpaid fees. The user picks
// a declaration-date range and criteria; each year of the range is brought up to date once per opening,
// the payment states before every query; the matching lines are listed, and the ticked ones exported or
// printed, one PDF notice per voucher number, sealed in area 45 (sbjftzd_print.cpp).

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmSbjftzddy_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kSbjftzdMenuCode[] = "01-06-09-02";

class TFrmSbjftzddy : public Tfrm_PageViewBase, public forms::FrmSbjftzddyMembers {
public:
  TFrmSbjftzddy(vcl::TComponent* owner, const std::string& params);
  explicit TFrmSbjftzddy(vcl::TComponent* owner) : TFrmSbjftzddy(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void btnPrintClick(vcl::TObject* sender);
  void cbbDwsbbmChange(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbZsxmdmChange(vcl::TObject* sender);
  void cbbZspmdmChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Records() const { return records_; }
  const std::set<std::string>& DownloadedYears() const { return years_; }

private:
  bool CheckCriteria();
  bool QueryRecords(std::string& error);
  nlohmann::json Condition() const;
  void FillLevyItems();
  // The grid (sbjftzd_grid.cpp).
  void CreateGrid();
  void ClearGrid();
  void FillGrid();
  void SetUpCellLook();
  void CheckBoxChanged(int row, bool checked);
  bool Ticked(int row) const;
  std::vector<nlohmann::json> TickedRecords() const;
  // Printing (sbjftzd_print.cpp).
  bool PrintNotice(const std::vector<nlohmann::json>& group, const std::string& file, std::string& reason);
  bool SealNotice(const std::string& file, std::string& reason);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json records_ = nlohmann::json::array();
  std::set<std::string> years_;
};

}  // namespace velquor
