/*
 * Groups the employee details of loaded items into one record per employee and period, and
 * searches these records. Loading finds the record of each detail through a hash index, adds its
 * amounts to the entry of the item's agency, unit and insurance type, and sorts at the end. The
 * search works in place on that vector: it rewrites the merged lists and returns positions, so the
 * caller must keep the vector's order for as long as it uses them.
 */
#include "velquor/declaration/ycl_zgmx_records.h"

#include <algorithm>
#include <unordered_map>

#include "rtl/strings.h"

namespace velquor {

namespace {

constexpr size_t kMinHashSize = 256;

// The five parts are compared exactly, so the same person with another period becomes a record of
// its own.
std::string EmployeeKey(const host::TSbRymx& detail) {
  return detail.xm + "_" + detail.sfzjlxDm + "_" + detail.sfzjhm + "_" + detail.ssqq + "_" + detail.ssqz;
}

YclAmounts AmountsOf(const host::TSbRymx& detail) { return {detail.ybtfe, detail.yjfe, detail.jmfe}; }

void AddToAgency(YclRyMx& record, const YclZgmxSource& item, const YclAmounts& amounts) {
  for (YclRyxzMx& entry : record.agencies) {
    // Agency and insurance type match without regard to case, the unit number only exactly. A
    // second detail for the same three adds its amounts instead of a new entry.
    if (rtl::SameText(entry.sbjbjgDm, item.sbjbjgDm) && entry.dwbh == item.dwbh &&
        rtl::SameText(entry.xzlxDm, item.xzlxDm)) {
      entry.amounts.Add(amounts);
      return;
    }
  }
  record.agencies.push_back({item.sbjbjgDm, item.xzlxDm, item.dwbh, amounts});
}

bool Passes(const YclRyMx& record, const YclZgmxFilter& filter) {
  // Name and number match on any part of the text, the document type only as a whole.
  if (!filter.xm.empty() && record.xm.find(filter.xm) == std::string::npos) return false;
  if (!filter.zjlx.empty() && record.zjlx != filter.zjlx) return false;
  if (!filter.zjhm.empty() && record.zjhm.find(filter.zjhm) == std::string::npos) return false;
  // The periods must overlap, and the end months count. With a filter of 2026-03 to 2026-05, a
  // record of 2026-05 to 2026-07 passes and one starting in 2026-06 fails. Comparing text works
  // because year and month have fixed widths.
  if (!filter.ssqq.empty() && !filter.ssqz.empty() && (record.ssqq > filter.ssqz || record.ssqz < filter.ssqq)) {
    return false;
  }
  return true;
}

void Merge(YclRyMx& record, const YclZgmxFilter& filter) {
  record.merged.clear();
  for (const YclRyxzMx& entry : record.agencies) {
    if (!filter.dwbh.empty() && entry.dwbh != filter.dwbh) continue;
    if (!filter.sbjbjgDm.empty() && entry.sbjbjgDm != filter.sbjbjgDm) continue;
    // Entries of different agencies or units meet here when their insurance type is the same, so
    // 100 in one unit and 50 in another become 150 for that type.
    auto same = std::find_if(record.merged.begin(), record.merged.end(),
                             [&](const MergedYclRyxzMx& merged) { return rtl::SameText(merged.xzlxDm, entry.xzlxDm); });
    if (same == record.merged.end()) record.merged.push_back({entry.xzlxDm, entry.amounts});
    else same->amounts.Add(entry.amounts);
  }
}

}  // namespace

void YclAmounts::Add(const YclAmounts& other) {
  ybtfe += other.ybtfe;
  yjfe += other.yjfe;
  jmfe += other.jmfe;
}

std::vector<YclRyMx> LoadYclRecords(const std::vector<YclZgmxSource>& items) {
  size_t total = 0;
  for (const YclZgmxSource& item : items) total += item.details != nullptr ? item.details->size() : 0;
  std::vector<YclRyMx> records;
  records.reserve(total);
  std::unordered_map<std::string, size_t> index;
  // The table is sized before the loop to avoid rehashing while it fills. With 100 details the
  // floor applies: 256 times 1.5 asks for 384 buckets.
  index.rehash(static_cast<size_t>(static_cast<double>(std::max(total, kMinHashSize)) * 1.5));
  for (const YclZgmxSource& item : items) {
    if (item.details == nullptr) continue;
    for (const host::TSbRymx& detail : *item.details) {
      // The value offered is the position the next record will get. A new key keeps it and the
      // record is pushed there; a known key ignores it and returns the position of its first
      // detail.
      auto [found, added] = index.try_emplace(EmployeeKey(detail), records.size());
      if (added) records.push_back({detail.xm, detail.sfzjlxDm, detail.sfzjhm, detail.ssqq, detail.ssqz, {}, {}});
      AddToAgency(records[found->second], item, AmountsOf(detail));
    }
  }
  // Each record's sort key is made once, not at every comparison.
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const YclRyMx& r = records[i];
    keys.emplace_back(r.xm + r.zjlx + r.zjhm + r.ssqq + r.ssqz, i);
  }
  // The position is the second part of each pair, so records with equal joined texts keep the
  // order in which they were first met.
  std::sort(keys.begin(), keys.end());
  std::vector<YclRyMx> sorted;
  sorted.reserve(records.size());
  // The records are moved out, so the unsorted vector must not be read after this loop.
  for (const auto& key : keys) sorted.push_back(std::move(records[key.second]));
  return sorted;
}

std::vector<size_t> SearchYclRecords(std::vector<YclRyMx>& records, const YclZgmxFilter& filter) {
  std::vector<size_t> passed;
  for (size_t i = 0; i < records.size(); ++i) {
    YclRyMx& record = records[i];
    // Cleared before the test, so a record that fails does not keep the amounts of an earlier
    // search.
    record.merged.clear();
    if (!Passes(record, filter)) continue;
    Merge(record, filter);
    // A record can pass by person and period and still have no entry for the chosen unit or
    // agency; it is then left out.
    if (!record.merged.empty()) passed.push_back(i);
  }
  return passed;
}

}  // namespace velquor
