#pragma once
// TfrmNewDwtfsq ("填写退费申请"): the frame in which a company prepares refund and offset applications for
// the agency and unit chosen before it opens, in one of three ways (the mode's page alone is shown), and
// hands them to the account and submission step. The caches are lent by the management view.
// Opened from the refund applications (menu codes 01-13-03-00 to -03).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/frmNewDwtfsq_members.h"
#include "velquor/refund/tjdjyzg_dialog.h"
#include "velquor/refund/refund_caches.h"

namespace common {
class TWaitHint;
}
namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TPanel;
}  // namespace vcl

namespace velquor {

// The way code ("tdfsDm") of an offset application.
inline constexpr char kOffsetWayCode[] = "2";

// The agency code and unit number the picker chose; every way of the dialog reads them.
struct SelectedSbjbjgDwbhPair {
  std::string sbjbjgDm;
  std::string dwbh;
};
SelectedSbjbjgDwbhPair& SelectedSbjbjgDwbh();

enum class NewRefundMode : int32_t { kByReceipt = 1, kByEmployee = 3, kOffsetToRefund = 5 };

// The grid of a mode: its width section and column titles.
const char* NewRefundGridSection(int32_t mode);
std::vector<common::TGridTitle> NewRefundGridTitles(int32_t mode);

class TfrmNewDwtfsq : public dialogs::Tfrm_CustomedDlg, public forms::frmNewDwtfsqMembers {
public:
  explicit TfrmNewDwtfsq(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The receipt page.
  // The employee page.
  // The offset page.

  // Given before showing.
  void SetArguments(nlohmann::json init, std::string jfrlxDm, int32_t mode, RefundCaches caches);
  RefundCaches TakeCaches() { return std::move(caches_); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnNextClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);
  // new_dwtfsq_receipts.cpp
  void btnSearchSptfClick(vcl::TObject* sender);
  void btnSptfResultSearchClick(vcl::TObject* sender);
  // The ticked receipt lines made into applications; false (told, the hint hidden first) when none is ticked.
  bool CollectReceiptApplications(common::TWaitHint& hint);
  // new_dwtfsq_employees.cpp
  // Once shown: the ways ZGMX_TDFFS allows, the agencies' consent to the leaver source and the offset
  // parameter asked together, errors told once.
  void InitEmployeePage();
  void btnAddDjzgClick(vcl::TObject* sender);
  void btnTjDjyzgClick(vcl::TObject* sender);
  void btnExportZgmxClick(vcl::TObject* sender);
  void cbbDtffs_zgmxChange(vcl::TObject* sender);
  // The employee list grouped into applications; false (told, the hint hidden first) when it is empty.
  bool CollectEmployeeApplications(common::TWaitHint& hint);
  const std::vector<std::string>& OffsetCodes() const { return offsetCodes_; }
  // new_dwtfsq_offsets.cpp
  // The open offset items of the chosen agency and unit (of the chosen tax kind), shown summed.
  void btn_dzt_searchClick(vcl::TObject* sender);
  const nlohmann::json& ShownOffsets() const { return shownOffsets_; }
  // The whole offset list as one application; false (told, the hint hidden first) when it is empty.
  bool CollectOffsetApplication(common::TWaitHint& hint);
  // The receipt lines the grid shows, row n the element n-1.
  const nlohmann::json& ShownReceipts() const { return shownReceipts_; }

  // The distinct tax offices of the company's section, asked once; false with the error text.
  bool GetTaxOffices(std::string& error);
  // "1" refund, "2" offset, "9" offset turned into refund.
  std::string GetWayCode() const;
  // The accounts, attachment block, reasons asked or taken from the caches, then the submission step;
  // its answer becomes the dialog's result.
  void ProceedToSubmission();
  // The applications the page's way built from the user's choice.
  void SetApplications(nlohmann::json applications) { applications_ = std::move(applications); }
  // The list of the page's way (receipts, employee details or offset items); the receipt grid then shows
  // every receipt line until a filter narrows it.
  void SetWayItems(nlohmann::json items) {
    wayItems_ = std::move(items);
    shownReceipts_ = wayItems_;
  }
  const nlohmann::json& WayItems() const { return wayItems_; }
  const nlohmann::json& TaxOffices() const { return taxOfficeCodes_; }
  bool Result() const { return result_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;
  void WndProc(vcl::TMessage& message) override;

private:
  // The page's way turns the user's choice into applications; false when there is nothing to hand on.
  bool CollectApplications(common::TWaitHint& hint);
  bool FetchAccounts(nlohmann::json& accounts);
  void FetchAttachmentConfig();
  bool FetchApplicationReasons();
  nlohmann::json AttachmentBlock() const;
  nlohmann::json RefundReasons() const;
  void DropSubmitted(const nlohmann::json& savedIds);

  // new_dwtfsq_grid.cpp
  void CreateGrid(vcl::TPanel* panel);
  void SetUpCellEvents();
  void ClearGrid();

  // new_dwtfsq_employees.cpp
  void LayOutEmployeeButtons(bool leaverShown);
  void RemoveWayEntry(const std::string& value);
  bool WayOffered(const std::string& value) const;
  std::string StartEmployeeQueries(std::string& agencySerial, std::string& parameterSerial);
  void PollEmployeeQueries(std::string& agencySerial, std::string& parameterSerial, std::string& errors);
  void ApplyEmployeeStartAnswers();
  // The leaver's details matched with their receipts; false (told) when a step failed.
  bool FindLeaverRows(common::TWaitHint& hint, const DjyzgInput& input, nlohmann::json& rows);
  void AddChosenEmployees(const nlohmann::json& chosen);
  void FillEmployeeGrid();

  // new_dwtfsq_offsets.cpp
  void FillOffsetGrid();

  // new_dwtfsq_receipts.cpp
  void SetUpReceiptPage();
  // The search after its checks; false when a step failed (it has told why).
  bool SearchReceipts(common::TWaitHint& hint, const std::string& startMonth, const std::string& endMonth);
  void FillReceiptGrid();
  void MergeReceiptCheckBoxes();
  void ReceiptCheckBoxClick(int col, int row, bool checked);
  // Ticks the rows of the merged cell from row when every line is valid; else tells the first invalid.
  void TickReceiptRows(int col, int row);

  nlohmann::json init_ = nlohmann::json::object();
  std::string jfrlxDm_;
  int32_t mode_ = 1;
  RefundCaches caches_;
  bool workflow_ = false;
  std::string area_;
  nlohmann::json taxOfficeCodes_;
  nlohmann::json wayItems_ = nlohmann::json::array();
  nlohmann::json applications_ = nlohmann::json::array();
  bool result_ = false;
  grid::TAdvStringGrid* grid_ = nullptr;
  bool declaredListSwitch_ = false;
  nlohmann::json shownReceipts_ = nlohmann::json::array();
  std::vector<std::string> offsetCodes_;
  nlohmann::json shownOffsets_ = nlohmann::json::array();
  // The leaver dialog's last values, offered again.
  DjyzgInput lastLeaver_;
  int employeeWayIndex_ = 0;
};

// The dialog in its mode, shown modally; the caches come back filled. True when an application was saved.
bool ShowNewDwtfsq(const nlohmann::json& init, const std::string& jfrlxDm, int32_t mode, RefundCaches& caches);

}  // namespace velquor
