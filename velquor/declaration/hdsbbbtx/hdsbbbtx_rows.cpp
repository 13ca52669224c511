/*
 * Keeps one row of display texts per declaration item, so that a refill of the grid need not ask
 * the items and code tables again. A fill goes through InOrder, which finds or makes each item's
 * row, shows it to the caller's visitor and then brings the rows into the list's order. The rows
 * point into the names held by names_, so both are dropped together.
 */
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_rows.h"

#include <algorithm>

#include "velquor/core/code_texts.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/deductible_offsets.h"
#include "velquor/declaration/item_columns.h"
#include "velquor/declaration/shown_remark.h"

namespace velquor {

namespace {

void MakeShownRow(HdsbShownRow& row, HdsbRowNames& names) {
  host::IRcsbMx& item = *row.item;
  auto& texts = row.texts;
  // The running number is the fill's: the first text is left out.
  auto leading = LeadingColumnTexts(0, item, names, "未知");
  // leading[1] goes to texts[2] and so on; texts[1], the running number's, stays empty.
  for (int i = 1; i < kLeadingColumnCount; ++i) texts[static_cast<size_t>(i + 1)] = std::move(leading[static_cast<size_t>(i)]);
  auto& shared = row.names;
  shared[kColXzlx] = &names.InsuranceType(item);
  const auto& levy = names.LevyItems(item);
  shared[kColZsxm] = &levy[0];
  shared[kColZspm] = &levy[1];
  shared[kColZszm] = &levy[2];
  shared[kColTslb] = &names.SpecialCategory(item);
  texts[kColSjly] = DataSourceName(ItemText(item, &host::IRcsbMx::GetSjly));
  shared[kColJhsx] = &names.PaymentType(item);
  shared[kColSwjg] = &names.TaxOffice(item);
  shared[kColSbjbjg] = &names.Agency(item);
  texts[kColSblsh] = ItemText(item, &host::IRcsbMx::GetSblsh);
  texts[kColBz] = ShownRemark(ItemText(item, &host::IRcsbMx::GetBz));
  row.mergeText = ItemText(item, &host::IRcsbMx::GetMergeText);
  row.balanceKey = BalanceKey(item);
  row.ownSource = ItemText(item, &host::IRcsbMx::GetSjly) == "01";
  row.jfjs = item.GetJfjs();
  row.zje = item.GetZje();
  row.jmfe = item.GetJmfe();
  row.ybtfe = item.GetYbtfe();
}

}  // namespace

// Defined here because the header only forward-declares HdsbRowNames, whose full type the
// unique_ptr member needs.
HdsbShownRows::HdsbShownRows() = default;
HdsbShownRows::~HdsbShownRows() = default;

const std::vector<const HdsbShownRow*>& HdsbShownRows::InOrder(host::IRcsbMxItems& list, const RowVisit& visit) {
  if (list_.Get() != &list) {
    // Forget also clears list_, so the new list is assigned after it.
    Forget();
    list_ = &list;
  }
  const size_t count = static_cast<size_t>(std::max(list.GetCount(), 0));
  std::vector<size_t> order;
  order.reserve(count);
  rows_.reserve(count);
  // Stays true only if the rows already match the list place by place. With A, B, C kept, a list
  // of C, A, B gives the order 2, 0, 1, and a list of A, C differs in size; both rebuild the rows.
  bool kept = rows_.size() == count;
  for (size_t i = 0; i < count; ++i) {
    order.push_back(RowOf(*list.GetItem(static_cast<int>(i)), i));
    kept = kept && order.back() == i;
    visit(i, rows_[order.back()]);
  }
  if (!kept) KeepInOrder(order);
  // Pointers only now: making rows may have moved the earlier ones.
  order_.clear();
  order_.reserve(count);
  for (const HdsbShownRow& row : rows_) order_.push_back(&row);
  return order_;
}

size_t HdsbShownRows::RowOf(host::IRcsbMx& item, size_t index) {
  if (index < rows_.size() && rows_[index].item == &item) return index;
  // The size before the append is the new row's index; an item already known keeps its old one.
  auto [found, added] = indexes_.try_emplace(&item, rows_.size());
  if (added) {
    HdsbShownRow& row = rows_.emplace_back();
    row.item = &item;
    if (names_ == nullptr) names_ = std::make_unique<HdsbRowNames>();
    MakeShownRow(row, *names_);
  }
  return found->second;
}

void HdsbShownRows::KeepInOrder(const std::vector<size_t>& order) {
  std::vector<HdsbShownRow> rows;
  rows.reserve(order.size());
  indexes_.clear();
  for (size_t index : order) {
    auto [found, added] = indexes_.try_emplace(rows_[index].item.Get(), rows.size());
    // An item listed twice gets a copy of the row moved for its first place.
    rows.push_back(added ? std::move(rows_[index]) : rows[found->second]);
  }
  rows_ = std::move(rows);
}

void HdsbShownRows::Forget() {
  rows_.clear();
  indexes_.clear();
  order_.clear();
  names_.reset();
  list_ = nullptr;
}

void HdsbShownRows::SetRemark(host::IRcsbMx& item, const std::string& remark) {
  // An item without a kept row needs nothing: its remark is read when the row is made.
  auto found = indexes_.find(&item);
  if (found != indexes_.end()) rows_[found->second].texts[kColBz] = ShownRemark(remark);
}

}  // namespace velquor
