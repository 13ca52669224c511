#pragma once
// The assessed declaration view's standard-grid texts of each item, made once per item while the view
// holds the same item list: a refill (another order, the ticks, the offsets) writes them without asking
// every item and the code tables again. The items stay the manager's: what changes with a fill (ticks,
// offsets, the details' picture) is read from them at each fill.

#include <array>
#include <functional>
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
  // The column's text: the row's own, or the code table's name that every row of the code shares.
  const std::string& Text(int col) const {
    const std::string* name = names[static_cast<size_t>(col)];
    return name != nullptr ? *name : texts[static_cast<size_t>(col)];
  }

  rtl::ComPtr<host::IRcsbMx> item;
  std::array<std::string, kHdsbColumnCount> texts;
  // Names are kept once per code rather than copied into each row, so that a fill reads a few hot
  // texts instead of one cold copy per row; null where the column's text is the row's own.
  std::array<const std::string*, kHdsbColumnCount> names{};
  std::string mergeText;   // the group whose consecutive items share a check box
  std::string balanceKey;  // the deductible balance the item may be offset against
  bool ownSource = false;  // data source "01", the only one offset
  double jfjs = 0, zje = 0, jmfe = 0, ybtfe = 0;
};

class HdsbShownRows {
public:
  HdsbShownRows();
  ~HdsbShownRows();

  // Called with each item's index in the list and its row, the row valid only during the call.
  using RowVisit = std::function<void(size_t index, const HdsbShownRow& row)>;

  // The rows of the list's items in the list's order, valid until the next call; an item not seen before
  // gets its row made. visit sees each row as soon as the pass reaches its item, while the item is fresh
  // in the cache. Another list than the last drops the rows kept for that one. The rows are kept in the
  // order returned (the rows of items gone from the list dropped), so that the next call in the same
  // order reads them one after another.
  const std::vector<const HdsbShownRow*>& InOrder(host::IRcsbMxItems& list, const RowVisit& visit);
  // Drops every kept row, for items whose texts changed.
  void Forget();
  // The kept remark of an item whose remark was edited.
  void SetRemark(host::IRcsbMx& item, const std::string& remark);

private:
  // The index of the item's row: the one at index when it is the item's (a refill in the kept order),
  // else the kept or a new one.
  size_t RowOf(host::IRcsbMx& item, size_t index);
  // The rows moved into order (indexes into rows_), the others dropped.
  void KeepInOrder(const std::vector<size_t>& order);

  // Held so that no other list, nor another item, takes the address the rows are kept by.
  rtl::ComPtr<host::IRcsbMxItems> list_;
  std::unique_ptr<HdsbRowNames> names_;
  // In the order of the last call.
  std::vector<HdsbShownRow> rows_;
  std::unordered_map<const host::IRcsbMx*, size_t> indexes_;
  std::vector<const HdsbShownRow*> order_;
};

}  // namespace velquor
