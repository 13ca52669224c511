/*
 * Wraps stored rows and details in lists of separate item objects, and turns the lists and
 * conditions a caller hands back into plain rows and filters. RowsOf undoes the wrapping by
 * calling RowOf for each item it finds. The lookups by index share one bounds check.
 */
#include "host/scripted/wage_items.h"

namespace host {

namespace {

// An index out of range sets the out pointer to null, so the caller does not keep the item of an
// earlier lookup: with three items, 2 gives the last, while 3 and -1 give null.
template <class I>
void ItemAt(const std::vector<rtl::ComPtr<I>>& items, int32_t index, rtl::ComPtr<I>& item) {
  item = index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

WageRowList::WageRowList(std::vector<WageRow> rows) {
  items_.reserve(rows.size());
  for (WageRow& row : rows) items_.push_back(rtl::MakeCom<WageRowItem>(std::move(row)));
}

WageRowList::WageRowList(const std::vector<const WageRow*>& rows) {
  items_.reserve(rows.size());
  for (const WageRow* row : rows) items_.push_back(rtl::MakeCom<WageRowItem>(*row));
}

void WageRowList::GetItem(int32_t index, rtl::ComPtr<Injfgz_ryItem>& item) { ItemAt(items_, index, item); }

void WageRowList::Add(Injfgz_ryItem* item) {
  if (item != nullptr) items_.emplace_back(item);
}

WageRow RowOf(Injfgz_ryItem* item) {
  // An item of ours is copied whole, including any field without a getter; for another make such
  // fields are not filled in. The item must not be null.
  if (auto* ours = dynamic_cast<WageRowItem*>(item)) return ours->Row();
  WageRow row;
  item->GetPersonId(row.personId);
  item->GetName(row.name);
  item->GetIdTypeCode(row.idType);
  item->GetIdNumber(row.idNumber);
  item->GetGroupName(row.group);
  row.oldWage = item->GetOldWage();
  row.newWage = item->GetNewWage();
  item->GetMonthFrom(row.monthFrom);
  item->GetMonthTo(row.monthTo);
  item->GetErrorReason(row.errorReason);
  item->GetCandidateWages(row.candidateWages);
  return row;
}

std::vector<WageRow> RowsOf(Injfgz_ryItems* list) {
  std::vector<WageRow> rows;
  if (list == nullptr) return rows;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    rtl::ComPtr<Injfgz_ryItem> item;
    list->GetItem(i, item);
    // Null entries are skipped, so the result can be shorter than GetCount and later rows move up.
    if (item) rows.push_back(RowOf(item.Get()));
  }
  return rows;
}

WageFilter FilterOf(Injfgz_qc* condition) {
  auto* ours = dynamic_cast<WageCondition*>(condition);
  return ours != nullptr ? ours->Filter() : WageFilter();
}

void WageRecordList::GetItem(int32_t index, rtl::ComPtr<Injfgz_jlItem>& item) { ItemAt(items_, index, item); }

WageDetailList::WageDetailList(const std::vector<WageDetail>& details) {
  for (const WageDetail& detail : details) items_.push_back(rtl::MakeCom<WageDetailItem>(detail));
}

void WageDetailList::GetItem(int32_t index, rtl::ComPtr<Injfgz_mxItem>& item) { ItemAt(items_, index, item); }

}  // namespace host
