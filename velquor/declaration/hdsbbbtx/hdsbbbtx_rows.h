#pragma once
// The assessed declaration view's standard-grid texts of each item, made once per item while the view
// holds the same item list: a refill (another order, the ticks, the offsets) writes them without asking
// every item and the code tables again. The items stay the manager's: what changes with a fill (ticks,
// offsets, the details' picture) is read from them at each fill.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"

namespace velquor {

class HdsbRowNames;

// What a row shows of its item that stays while the view holds the item: the texts of every column but
// the check box, the running number and the two offsets, and the amounts the totals add.
struct HdsbShownRow {
  rtl::ComPtr<host::IRcsbMx> item;
  std::array<std::string, kHdsbColumnCount> texts;
  std::string mergeText;   // the group whose consecutive items share a check box
  std::string balanceKey;  // the deductible balance the item may be offset against
  bool ownSource = false;  // data source "01", the only one offset
  double jfjs = 0, zje = 0, jmfe = 0, ybtfe = 0;
};

class HdsbShownRows {
public:
  HdsbShownRows();
  ~HdsbShownRows();

  // The rows of the list's items in the list's order, valid until the next call; an item not seen before
  // gets its row made. Another list than the last drops the rows kept for that one.
  const std::vector<const HdsbShownRow*>& InOrder(host::IRcsbMxItems& list);
  // Drops every kept row, for items whose texts changed.
  void Forget();
  // The kept remark of an item whose remark was edited.
  void SetRemark(host::IRcsbMx& item, const std::string& remark);

private:
  // The index of the item's row: the one at index of the last order when it is the item's (a refill in
  // the same order), else the kept or a new one.
  size_t RowOf(host::IRcsbMx& item, size_t index);

  // Held so that no other list, nor another item, takes the address the rows are kept by.
  rtl::ComPtr<host::IRcsbMxItems> list_;
  std::unique_ptr<HdsbRowNames> names_;
  // In the order the items were first seen, so that a refill in that order reads them one after another.
  std::vector<HdsbShownRow> rows_;
  std::unordered_map<const host::IRcsbMx*, size_t> indexes_;
  std::vector<size_t> lastOrder_;
  std::vector<const HdsbShownRow*> order_;
};

}  // namespace velquor
