#pragma once
// TfrmJfjlcx ("缴费记录查询", menu code 01-06-05-00): the unit's stored payment records, one row per levy
// voucher detail, page by page. A search first fetches the records of a fee period or payment-date range
// from the tax authority and stores them; every listing first refreshes the deduction state of pending
// agreement payments. A locked record can be unlocked, a failed one tells why, and the declaration behind
// a record opens from its row; the whole result exports to an .xls.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmJfjlcx_members.h"
#include "velquor/core/page_view_base.h"
#include "win/types.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class HdsbRowNames;

inline constexpr char kJfjlMenuCode[] = "01-06-05-00";
inline constexpr win::UINT kJfjlAfterShow = 0x8307;
inline constexpr int kJfjlColumnCount = 17;
// The grid's columns that link an action, and the payment states whose state column links one.
inline constexpr int kJfjlColState = 4;
inline constexpr int kJfjlColDetail = 15;
inline constexpr int kJfjlColUnlock = 16;
inline constexpr int32_t kJfjlStateFailed = 4;
inline constexpr int32_t kJfjlStateLocked = 6;

// The last day of the "yyyy-mm" month as "yyyy-mm-dd"; "" when the month is no date.
std::string JfjlMonthEnd(const std::string& month);

class TfrmJfjlcx : public Tfrm_PageViewBase, public forms::frmJfjlcxMembers {
public:
  TfrmJfjlcx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmJfjlcx(vcl::TComponent* owner) : TfrmJfjlcx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  // A click on a cell (rows from 1): 4 the failure reason, 15 the declaration, 16 unlocking.
  void GridClickCell(int row, int col);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Records() const { return records_; }
  const nlohmann::json& Condition() const { return condition_; }

private:
  // Listing (jfjl_view.cpp).
  void QueryRecords();
  bool BuildCondition();
  void JkztCx();
  // The grid (jfjl_grid.cpp).
  void CreateGrid();
  void SetUpCellLook();
  void FillGrid();
  void SaveColumnWidths();
  void WriteRow(int row, const nlohmann::json& record, HdsbRowNames& names);
  const nlohmann::json* RecordAt(int row) const;
  int32_t StateAt(int row) const;
  // The cell actions and the export (jfjl_actions.cpp).
  void ShowFailure(const nlohmann::json& record);
  void Unlock(const nlohmann::json& record);
  void ShowDeclaration(const nlohmann::json& record);
  void ShowHdsbRecord(const nlohmann::json& declaration);
  bool ShowCjdwRecord(const nlohmann::json& condition);
  bool ShowPtqyRecord(const nlohmann::json& condition);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json records_ = nlohmann::json::array();
  bool showXzlx_ = false;
  bool enableQfxxJs_ = false;
  bool detailEnabled_ = false;
};

}  // namespace velquor
