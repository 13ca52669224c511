/*
 * Filters, pages and deduplicates retirees' wage lines held as plain values, and wraps them as
 * interface objects for callers. A condition arrives as an interface pointer and becomes a
 * RetireeFilter through RetireeFilterOf. RetireePage applies such a filter with substring tests,
 * while RetireeSearch compares its person fields whole. RetireeLinesOf goes the other way and
 * turns an item list back into values.
 */
#include "host/scripted/retiree_wage_items.h"

#include <algorithm>

namespace host {

bool SameRetiree(const RetireeLine& a, const RetireeLine& b) {
  return a.name == b.name && a.idType == b.idType && a.idNumber == b.idNumber;
}

// Wage, rowId and errorReason take no part, so two lines that differ only in their wage count as
// the same line.
bool SameRetireeLine(const RetireeLine& a, const RetireeLine& b) {
  return SameRetiree(a, b) && a.agency == b.agency && a.unitNumber == b.unitNumber &&
         a.personNumber == b.personNumber && a.typeCode == b.typeCode;
}

// An empty filter field restricts nothing. The page fields and yblsh are not looked at here.
bool RetireeLineMatches(const RetireeLine& line, const RetireeFilter& filter) {
  // Plain substring and equality tests: quotes or "%" in a filter are ordinary characters.
  if (!filter.name.empty() && line.name.find(filter.name) == std::string::npos) return false;
  if (!filter.idNumber.empty() && line.idNumber.find(filter.idNumber) == std::string::npos) return false;
  if (!filter.idType.empty() && line.idType != filter.idType) return false;
  if (!filter.agency.empty() && line.agency != filter.agency) return false;
  if (!filter.unitNumber.empty() && line.unitNumber != filter.unitNumber) return false;
  return true;
}

std::vector<RetireeLine> RetireePage(const std::vector<RetireeLine>& lines, const RetireeFilter& filter) {
  std::vector<RetireeLine> matching;
  for (const RetireeLine& line : lines) {
    if (RetireeLineMatches(line, filter)) matching.push_back(line);
  }
  // Page numbers count from 1, so the default of -1 for either field returns every match.
  if (filter.pageNo < 1 || filter.pageSize < 1) return matching;
  // With pageNo 3, pageSize 10 and 25 matches, first is 20 and last is min(25, 30) = 25, which
  // gives five lines.
  const size_t first = static_cast<size_t>(filter.pageNo - 1) * static_cast<size_t>(filter.pageSize);
  // A page past the end is empty; without this test the iterators below would run beyond the
  // vector.
  if (first >= matching.size()) return {};
  const size_t last = std::min(matching.size(), first + static_cast<size_t>(filter.pageSize));
  return {matching.begin() + static_cast<std::ptrdiff_t>(first), matching.begin() + static_cast<std::ptrdiff_t>(last)};
}

RetireeItemList::RetireeItemList(const std::vector<RetireeLine>& lines) {
  for (const RetireeLine& line : lines) items_.push_back(rtl::MakeCom<RetireeItem>(line));
}

void RetireeItemList::GetItem(int32_t index, rtl::ComPtr<Ihntxzggz_item>& item) {
  // An index out of range clears item instead of leaving the caller's earlier pointer in it.
  item = index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

void RetireeItemList::Add(Ihntxzggz_item* item) {
  if (item != nullptr) items_.emplace_back(item);
}

std::vector<RetireeLine> RetireeLinesOf(Ihntxzggz_items* items) {
  std::vector<RetireeLine> lines;
  if (items == nullptr) return lines;
  for (int32_t i = 0; i < items->GetCount(); ++i) {
    rtl::ComPtr<Ihntxzggz_item> item;
    items->GetItem(i, item);
    if (!item) continue;
    // One of our own items hands over its whole line, so rowId and errorReason survive; the
    // getters below fill neither.
    if (auto* ours = dynamic_cast<RetireeItem*>(item.Get())) {
      lines.push_back(ours->Line());
      continue;
    }
    RetireeLine line;
    item->GetName(line.name);
    item->GetIdTypeCode(line.idType);
    item->GetIdNumber(line.idNumber);
    item->GetAgencyCode(line.agency);
    item->GetUnitNumber(line.unitNumber);
    item->GetPersonNumber(line.personNumber);
    item->GetInsuranceTypeCode(line.typeCode);
    line.wage = item->GetWage();
    lines.push_back(line);
  }
  return lines;
}

RetireePersonList::RetireePersonList(const std::vector<RetireeLine>& lines) {
  std::vector<RetireeLine> seen;
  for (const RetireeLine& line : lines) {
    // The first line of each retiree is kept and later ones are skipped, which preserves the order
    // of first appearance.
    if (std::any_of(seen.begin(), seen.end(), [&](const RetireeLine& kept) { return SameRetiree(kept, line); })) {
      continue;
    }
    seen.push_back(line);
    persons_.push_back(rtl::MakeCom<RetireePerson>(line));
  }
}

void RetireePersonList::GetItem(int32_t index, rtl::ComPtr<Ihntxzggz_ry3item>& person) {
  person = index >= 0 && index < GetCount() ? persons_[static_cast<size_t>(index)] : nullptr;
}

RetireeFilter RetireeFilterOf(Ihntxzggz_qc* condition) {
  auto* ours = dynamic_cast<RetireeCondition*>(condition);
  return ours != nullptr ? ours->filter : RetireeFilter{};
}

void RetireeSearch::GetPersons(rtl::ComPtr<Ihntxzggz_ry3list>& persons) {
  persons = rtl::MakeCom<RetireePersonList>(lines_);
}

// Name, ID type and ID number must all be equal, so part of a name finds nothing here. The
// filter's page, agency and unit number are ignored.
void RetireeSearch::GetRowsOfPerson(Ihntxzggz_qc* condition, rtl::ComPtr<Ihntxzggz_items>& rows) {
  const RetireeFilter filter = RetireeFilterOf(condition);
  RetireeLine wanted;
  wanted.name = filter.name;
  wanted.idType = filter.idType;
  wanted.idNumber = filter.idNumber;
  std::vector<RetireeLine> lines;
  for (const RetireeLine& line : lines_) {
    if (SameRetiree(line, wanted)) lines.push_back(line);
  }
  rows = rtl::MakeCom<RetireeItemList>(lines);
}

}  // namespace host
