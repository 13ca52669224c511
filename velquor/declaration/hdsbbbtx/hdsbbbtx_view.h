#pragma once
// TfrmHdsbbbtx ("申报", menu codes 01-04-01-00/-01/-02): the company's undeclared levy items, narrowed by
// query conditions, chosen one by one (or all at once) with their totals. The host's "sbtype" parameter
// gives the declaration kind. Inside the declaration-detail dialog the same view shows the items of one
// stored declaration read-only (the detail mode). All business data comes from the declaration manager;
// the state and rules that need no form (selection, totals, offsets) are its model's (hdsbbbtx_model.h).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/wait_hint.h"
#include "common/zqkz_table.h"
#include "forms/frmHdsbbbtx_members.h"
#include "grid/glyph_source.h"
#include "host/hdsb_mgr_intf.h"
#include "vcl/controls/alignment.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_model.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_rows.h"
#include "velquor/declaration/merged_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace report {
class TfrxReport;
}
namespace vcl {
class TImage;
class TImageList;
class TLabel;
class TShape;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TIntelligentSearch;
class TjwQuillonDateEdit;
class TNuvComboBox;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

class HdsbRowNames;
struct DeclPrintKind;
class TInputCombobox;

inline constexpr char kHdsbMenuCodes[3][12] = {"01-04-01-00", "01-04-01-01", "01-04-01-02"};
// Posted by the view to itself at the end of showing: the first load.
inline constexpr win::UINT kFirstLoadMessage = 0x8307;
inline constexpr int kMaxMergedGroupCount = 15;

// Facts of the stored declaration shown in the detail mode.
struct HdsbRecordFacts {
  std::string sbsj, swjgslrDm, slswjgDm, bz, swjgdm;
};

class TfrmHdsbbbtx : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmHdsbbbtxMembers {
public:
  TfrmHdsbbbtx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmHdsbbbtx(vcl::TComponent* owner) : TfrmHdsbbbtx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Controls of the layout.

  // Set by the declaration-detail dialog before the view is shown.
  void SetRecord(int recordId, int sbms, int printFlag, const std::string& yzpzxh);

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnDownloadClick(vcl::TObject* sender);
  // Downloads the details of all items when not all are there, then shows them (hdsbbbtx_all_zgmx.cpp).
  void btnAllZgmxClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void lblChangeDispClick(vcl::TObject* sender);
  void lblHqtsjfxx1Click(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void pnlTjResize(vcl::TObject* sender);
  void btnTjsbClick(vcl::TObject* sender);
  void btnExpandMxClick(vcl::TObject* sender);
  void btnCkkdjyeClick(vcl::TObject* sender);
  // The declaration form to the preview, or to a PDF from the button tagged 1 (hdsbbbtx_print.cpp).
  void btnPrintClick(vcl::TObject* sender);
  // The undeclared items to a copy of the summary workbook (hdsbbbtx_export.cpp).
  void btnExportYclxxClick(vcl::TObject* sender);

  // Checks before a declaration, on groups of items (one per tax office); true lets it go on. Each shows
  // its own messages; the confirm-and-declare view runs them on its own groups.
  static bool CheckSbjfqx(const host::RcsbMxGroups& groups);
  static bool CheckNdjfgz(const host::RcsbMxGroups& groups);
  static bool qyjfgzsbjk(const host::RcsbMxGroups& groups);
  static bool CheckSbfcfsb(const host::RcsbMxGroups& groups);
  static bool CheckTdrygsbx(const host::RcsbMxGroups& groups);
  static bool CheckSBYXQ(const host::RcsbMxGroups& groups);

  // The standard grid.
  void FreshData();
  void DoCheckBoxChange(int row, bool checked);
  void ShowGridTj();
  void ShowGridTj(const ChosenTotals& chosen);
  // The buttons that act on chosen items and the totals, for what is chosen now.
  void ShowChosen(const ChosenTotals& chosen);
  ChosenTotals SumOfChosen();
  void GridClickCell(int row, int col);
  // Offsets from the deductible balances.
  const DeductibleBalances& Balances() const { return model_.Balances(); }
  bool BalancesCreated() const { return balancesCreated_; }
  const nlohmann::json& DeductibleJson() const { return deductibleJson_; }
  // The merged grid (items by insurance type).
  void ShowMxDataByHzl();
  // The merged JSON as shown: its row objects in grid order with their "startrow".
  const nlohmann::json& Merged() const { return merged_; }

  // State, as the other declaration pieces and the tests read it.
  grid::TAdvStringGrid* Grid() const { return grid_; }
  TInputCombobox* ZjtzlshBox() const { return cbbZjtzlsh_; }
  host::IRcsbMxItems* Items() const { return model_.Items(); }
  int Sbms() const { return model_.Sbms(); }
  int RecordId() const { return model_.RecordId(); }
  bool DeclarationMode() const { return model_.DeclarationMode(); }
  const std::string& FunctionCode() const { return funcCode_; }
  const std::string& SbtypeText() const { return sbtypeText_; }
  const HdsbSwitches& Switches() const { return model_.Switches(); }
  const HdsbTotals& Totals() const { return model_.Totals(); }
  const HdsbRecordFacts& RecordFacts() const { return recordFacts_; }
  bool MergedDisplay() const { return mergedDisplay_; }
  bool CurrentMonthAsked() const { return currentMonthAsked_; }
  common::TZqkzHashTable& ZqkzTable() { return *zqkzTable_; }
  // Every declaration submitted since the view was created.
  const nlohmann::json& SubmittedDeclarations() const { return submitted_; }
  // The data-source text of the view's rules ("01", "02", "01,03" ...).
  std::string DataSources();

private:
  // Creation and showing (hdsbbbtx_view.cpp, hdsbbbtx_header.cpp).
  void CreateGrid();
  void CreateZjtzlshBox();
  void ResetMonthEdits();
  std::string MonthEditValue(controls::TjwQuillonDateEdit& edit);
  void ShowHintPanel();
  void LayoutHeader();
  void LayoutDeclarationButtons();
  void LayoutDetailButtons();
  void LayoutQueryConditions();
  void PlaceDivider();
  void FillAgencies();
  void LoadRecord();
  // Loading and querying (hdsbbbtx_load.cpp).
  void FirstLoad();
  void Refresh(bool currentMonth);
  bool ReportDownload(int count, bool currentMonth);
  void FillQueryLists();
  void ResetConditions();
  bool CollectConditions(std::array<std::string, 6>& conditions);
  bool AskCurrentMonth(const std::string& start, const std::string& end);
  void Query();
  bool TryMergedDisplay(common::TWaitHint& hint);
  void SetStandardDisplaySwitch(bool merged);
  void FetchSpecialPayments();
  // Grid (hdsbbbtx_grid.cpp).
  void SetUpColumns();
  void SetUpColumns(const HdsbColumnState& state);
  HdsbColumnState ColumnState();
  void ClearGrid();
  void LeaveMergedLayout();
  void EmptyRows(int rows);
  void FillRow(int row, const HdsbShownRow& shown, ChosenTotals& allChosen);
  void WriteRow(int row, const HdsbShownRow& shown);
  bool WriteAmountColumns(int row, const HdsbShownRow& shown);
  void MergeCheckBoxes(const std::vector<const HdsbShownRow*>& rows);
  void SetUpCellEvents();
  void ClickRemark(int row);
  // Offsets (hdsbbbtx_offsets.cpp).
  void QueryBalances();
  void PlaceBalanceButton();
  void WriteOffsetCells(int row, host::IRcsbMx& item);
  void EditOffsetCell(int row, std::string& value);
  void TellLeftoverBalance(const HdsbSelection& selection);
  // Merged grid (hdsbbbtx_merged.cpp).
  MergedColumns MergedLayout() const;
  int FirstDataRow() const;
  vcl::TAlignment MergedAlignment(int row, int col) const;
  void SplitAllCells();
  void WriteMergedHeader(const MergedColumns& columns);
  void WriteMergedRow(const MergedColumns& columns, const nlohmann::json& row, int number, int start, int span,
                      HdsbRowNames& names);
  const MergedDetailCell* DetailCellAt(int col, int row) const;
  void WriteDetailGroups(int first, const nlohmann::json& type, int start, int span, HdsbRowNames& names,
                         MergedDetailCell origin);
  void MergeGroupCheckBoxes(const MergedColumns& columns);
  std::vector<rtl::ComPtr<host::IRcsbMx>> MergedItemsOfRows(int first, int last);
  // The persons behind an item's count, downloaded first when asked (hdsbbbtx_persons.cpp).
  void ClickPersons(int row);
  // The details of a submitted declaration's item by its voucher number (hdsbbbtx_record_zgmx.cpp); a
  // failure, "查询超时" after a round the user did not extend (or without mayAsk), goes to the item.
  // The caller's wait hint stays up throughout, hidden only while the user is asked.
  bool DownloadRecordZgmx(host::IRcsbMx& item, common::TWaitHint& hint, bool mayAsk);
  // One item's details: by the voucher number in the detail mode, else through the item itself.
  bool DownloadItemZgmx(host::IRcsbMx& item, common::TWaitHint& hint, bool mayAsk);
  // The detail group of a merged count cell: downloaded first when asked, then its persons
  // (hdsbbbtx_group_zgmx.cpp).
  void DoRymxByHzl(int col, int row);
  // After the download of all details (hdsbbbtx_all_zgmx.cpp).
  void RefreshAfterZgmx();
  // Selection (hdsbbbtx_selection.cpp).
  void SelectRows(int firstRow, int lastRow, bool checked);
  void FollowHeader();
  void LayoutTotals();

  // Declaring (hdsbbbtx_declare.cpp, hdsbbbtx_submitted.cpp).
  bool AskZqkz(host::IRcsbMx& item, std::string& error);
  bool RunDeclarationChecks(const HdsbSelection& selection);
  bool CheckSingleValues(const HdsbSelection& selection);
  bool CheckDayWindow();
  bool TellNotices();
  void AfterSubmission();
  void FetchResults();
  void NotifyHomePage(win::UINT message);
  void CloseAndOpenRecords();

  // Printing and export (hdsbbbtx_print.cpp, hdsbbbtx_export.cpp).
  std::vector<rtl::ComPtr<host::IRcsbMx>> ItemsInGridOrder();
  void PrintRecord(bool toPdf);
  void FillPrintMemos(report::TfrxReport& report, const DeclPrintKind& kind);
  void ExportStandard();
  void ExportMerged(grid::TAdvStringGrid& mergedGrid);

  rtl::ComPtr<host::IRcsbMx> ItemOfRow(int row);
  rtl::ComPtr<host::IHdsbMgr> Manager() const;
  void ShowManagerFailure(const std::string& prefix);

  HdsbbbtxModel model_;
  grid::TAdvStringGrid* grid_ = nullptr;
  TInputCombobox* cbbZjtzlsh_ = nullptr;
  int printFlag_ = -1;
  std::string yzpzxh_;
  std::string sbtypeText_;
  std::string funcCode_;
  HdsbShownRows shownRows_;
  std::optional<std::array<int, kHdsbColumnCount>> savedWidths_;  // as the settings held them at the first fill
  nlohmann::json merged_;
  std::vector<MergedDetailCell> detailCells_;  // the merged count cells with employee details
  std::unique_ptr<grid::GlyphSource> gridPictures_;
  bool mergedDisplay_ = false;
  bool currentMonthAsked_ = false;
  bool sortAscending_ = true;
  bool inClick_ = false;
  HdsbRecordFacts recordFacts_;
  std::unique_ptr<common::TZqkzHashTable> zqkzTable_;
  nlohmann::json submitted_ = nlohmann::json::array();
  bool balancesCreated_ = false;
  nlohmann::json deductibleJson_ = nlohmann::json::array();
  std::string sealPicture_;  // the seal printed on the declaration form, when one was fetched
};

// The largest sum of "hdmxCount" over the merged rows of one "MergeText".
int MergedGroupCount(const nlohmann::json& merged);

}  // namespace velquor
