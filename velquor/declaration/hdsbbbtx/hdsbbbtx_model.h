#pragma once
// The assessed declaration view's state and rules that need no form: the items with the kind, area, mode
// and switches they were loaded under, the six totals of a fill, the offsets against the deductible
// balances, and which chosen items a declaration takes, grouped by tax office, with the texts that refuse
// them. The view owns one, asks it, and shows what it answers.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/deductible_offsets.h"

namespace velquor {

struct HdsbShownRow;

// The six sums over the loaded items, kept for printing.
struct HdsbTotals {
  double jfjs = 0, zje = 0, jmfe = 0, ybtfe = 0, djje = 0, sjjnfe = 0;
};

// The chosen items grouped by tax office for a declaration, with the facts gathered on the way.
struct HdsbSelection {
  bool failed = false;  // the levy-period control failed; error says why
  std::string error;
  int count = 0;
  bool offsetUsed = false;
  bool historyLeft = false;
  bool notCurrent = false;
  bool currentMonth = false;
  host::RcsbMxGroups groups;
};

class HdsbbbtxModel {
public:
  // What the view was opened for.
  void SetArea(std::string area) { area_ = std::move(area); }
  const std::string& Area() const { return area_; }
  void SetSbms(int sbms) { sbms_ = sbms; }
  int Sbms() const { return sbms_; }
  // -1 in the declaration mode, else the stored declaration's record shown read-only.
  void SetRecordId(int recordId) { recordId_ = recordId; }
  int RecordId() const { return recordId_; }
  bool DeclarationMode() const { return recordId_ == -1; }
  HdsbSwitches& Switches() { return switches_; }
  const HdsbSwitches& Switches() const { return switches_; }
  void SetItems(rtl::ComPtr<host::IRcsbMxItems> items) { items_ = std::move(items); }
  host::IRcsbMxItems* Items() const { return items_.Get(); }
  int ItemCount() const { return items_ != nullptr ? items_->GetCount() : 0; }

  // A fill: the totals start at 0 and the balances are whole again for the automatic offsets.
  void StartFill();
  // Whether the row's offset columns show: in the declaration mode only for an item that may be offset,
  // which the automatic offset decides and the item keeps ("kdj"); in the detail mode always.
  bool ShowsOffsets(const HdsbShownRow& shown);
  // The item to the totals and, as chosen, to chosen. An item whose offset columns do not show adds no
  // offset, and its whole amount payable to what is to be paid.
  void AddToTotals(const HdsbShownRow& shown, bool offsetShown, ChosenTotals& chosen);
  const HdsbTotals& Totals() const { return totals_; }
  void ChooseAll(bool chosen);
  ChosenTotals SumOfChosen() const;

  // Offsets: the switch and balances the manager answered after a query.
  void SetOffsetSwitch(std::string value) { offsetSwitch_ = std::move(value); }
  const std::string& OffsetSwitch() const { return offsetSwitch_; }
  bool OffsetsOn() const;
  DeductibleBalances& Balances() { return balances_; }
  const DeductibleBalances& Balances() const { return balances_; }
  // After a submission: the next query fetches the balances anew.
  void ClearBalances();
  // An edited offset of the item, kept within the item and what its key's balance leaves the others.
  void EditOffset(host::IRcsbMx& item, const std::string& text);
  // What the chosen items that may be offset leave of their keys' balances; 0 when nothing is left.
  Cents LeftoverBalance(const HdsbSelection& selection) const;

  // The levy-period control of one chosen item: false stops the selection with error.
  using LevyPeriodControl = std::function<bool(host::IRcsbMx& item, std::string& error)>;
  // The chosen items grouped by tax office in list order; month ("yyyy-mm") is the current one. The day
  // windows start empty.
  HdsbSelection SelectForDeclaration(const std::string& month, const LevyPeriodControl& control);
  // The agency's permitted day window ("first~last"), kept once per agency.
  void KeepDayWindow(const std::string& agency, const std::string& window);
  const std::vector<std::pair<std::string, std::string>>& DayWindows() const { return dayWindows_; }

  // The refusals of a selection, empty when it passes: one data source a group, and in area "31" one
  // period of tax-generated items and one notice of levy items a group.
  std::string SourceAndPeriodRefusal(const HdsbSelection& selection) const;
  // Areas "63", "31" and "4403": one levy notice a group.
  std::string NoticeRefusal(const HdsbSelection& selection) const;
  // Under the "RcsbCtrl" switch: one period a group (of levy notices only when it holds several).
  static std::string PeriodCrossingRefusal(const HdsbSelection& selection);
  // Area "54": one agency a group of tax-generated items; area "33": no period up to 2021-12.
  std::string AreaRuleRefusal(const HdsbSelection& selection) const;

private:
  std::string area_;
  int sbms_ = 0;
  int recordId_ = -1;
  HdsbSwitches switches_;
  rtl::ComPtr<host::IRcsbMxItems> items_;
  HdsbTotals totals_;
  std::string offsetSwitch_;
  DeductibleBalances balances_;
  std::map<std::string, Cents> remainingBalances_;
  std::vector<std::pair<std::string, std::string>> dayWindows_;  // agency -> "first~last"
};

}  // namespace velquor
