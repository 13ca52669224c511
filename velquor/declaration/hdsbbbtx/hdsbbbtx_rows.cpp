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
  for (int i = 1; i < kLeadingColumnCount; ++i) texts[static_cast<size_t>(i + 1)] = std::move(leading[static_cast<size_t>(i)]);
  texts[kColXzlx] = names.InsuranceType(item);
  const auto& levy = names.LevyItems(item);
  texts[kColZsxm] = levy[0];
  texts[kColZspm] = levy[1];
  texts[kColZszm] = levy[2];
  texts[kColTslb] = names.SpecialCategory(item);
  texts[kColSjly] = DataSourceName(ItemText(item, &host::IRcsbMx::GetSjly));
  texts[kColJhsx] = names.PaymentType(item);
  texts[kColSwjg] = names.TaxOffice(item);
  texts[kColSbjbjg] = names.Agency(item);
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

HdsbShownRows::HdsbShownRows() = default;
HdsbShownRows::~HdsbShownRows() = default;

const std::vector<const HdsbShownRow*>& HdsbShownRows::InOrder(host::IRcsbMxItems& list) {
  if (list_.Get() != &list) {
    Forget();
    list_ = &list;
  }
  const size_t count = static_cast<size_t>(std::max(list.GetCount(), 0));
  std::vector<size_t> order;
  order.reserve(count);
  rows_.reserve(count);
  for (size_t i = 0; i < count; ++i) order.push_back(RowOf(*list.GetItem(static_cast<int>(i)), i));
  lastOrder_ = std::move(order);
  // Pointers only now: making rows may have moved the earlier ones.
  order_.clear();
  order_.reserve(count);
  for (size_t index : lastOrder_) order_.push_back(&rows_[index]);
  return order_;
}

size_t HdsbShownRows::RowOf(host::IRcsbMx& item, size_t index) {
  if (index < lastOrder_.size() && rows_[lastOrder_[index]].item == &item) return lastOrder_[index];
  auto [found, added] = indexes_.try_emplace(&item, rows_.size());
  if (added) {
    HdsbShownRow& row = rows_.emplace_back();
    row.item = &item;
    if (names_ == nullptr) names_ = std::make_unique<HdsbRowNames>();
    MakeShownRow(row, *names_);
  }
  return found->second;
}

void HdsbShownRows::Forget() {
  rows_.clear();
  indexes_.clear();
  lastOrder_.clear();
  order_.clear();
  names_.reset();
  list_ = nullptr;
}

void HdsbShownRows::SetRemark(host::IRcsbMx& item, const std::string& remark) {
  auto found = indexes_.find(&item);
  if (found != indexes_.end()) rows_[found->second].texts[kColBz] = ShownRemark(remark);
}

}  // namespace velquor
