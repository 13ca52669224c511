/*
 * Sees to it that the declared lists of the years a period touches are loaded, skipping years
 * already in the payer kind's cache. LoadDeclaredYears goes year by year and waits for each call,
 * while RequestDeclaredYears first sends all requests and then waits for their serials together.
 * Both take their years from DeclaredYearsBetween and add a year to the caller's cache once its
 * list is there, so a repeated call asks for the missing years only.
 */
#include "velquor/refund/declared_years.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "common/service_accessors.h"
#include "host/cjdw_sbf_sb_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "host/host_error_intf.h"
#include "host/ptqy_intf.h"
#include "rtl/strings.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {

namespace {

bool ReadYear(const std::string& month, int& year) {
  // Copy counts from 1, so "2023-05" gives "2023".
  const std::string text = rtl::Copy(month, 1, 4);
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), year);
  // from_chars stops at the first character that is no digit without reporting an error, so the
  // end is compared as well: "20-1" parses as 20 but is rejected.
  return code == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool Cached(const std::vector<std::string>& cache, const std::string& year) {
  return std::find(cache.begin(), cache.end(), year) != cache.end();
}

// One year through the payer kind's component; false with its error text.
bool LoadYear(const std::string& jfrlxDm, const std::string& year, std::string& error) {
  // Whole-year bounds, even when the period covers a few months, because the cache remembers years
  // and not months. "2023" gives "2023-01" to "2023-12".
  const std::string first = year + "-01";
  const std::string last = year + "-12";
  if (jfrlxDm == "4") {
    rtl::ComPtr<host::ICjdwSbfSbIntf> special = common::GetICjdwSbfSbIntf();
    // The stand-in's synchronisation takes no fee-period bounds: the declaration dates stay unset.
    if (special->SyncSbjl(common::GetIKjywrInfo()->GetDjxh(), 0, "", "", 0, 0, 0, 0) != -1) return true;
    special->GetErrorText(error);
    return false;
  }
  if (jfrlxDm == "C") {
    rtl::ComPtr<host::IPtqyIntf> platform = common::GetIPtqyIntf();
    if (platform->SyncSbjl("", "", 0, 0, 0, 0) != -1) return true;
    rtl::ComPtr<host::IHostError> failure;
    platform->GetLastError(failure);
    // Without an error object the error text stays as the caller passed it.
    if (failure) failure->GetText(error);
    return false;
  }
  rtl::ComPtr<host::IHdsbMgr> manager = common::GetIHdsbMgr();
  if (manager->LoadDeclaredYear("", "", "", "", first, last)) return true;
  manager->GetErrorText(error);
  return false;
}

}  // namespace

// Kinds other than "4" and "C" share slot 0, so the result always fits the array of three.
size_t DeclaredYearCacheIndex(const std::string& jfrlxDm) {
  if (jfrlxDm == "4") return 1;
  if (jfrlxDm == "C") return 2;
  return 0;
}

std::vector<std::string> DeclaredYearsBetween(const std::string& startMonth, const std::string& endMonth) {
  int from = 0;
  int to = 0;
  std::vector<std::string> years;
  if (!ReadYear(startMonth, from) || !ReadYear(endMonth, to)) return years;
  // Both ends count: "2021-11" to "2023-02" gives 2021, 2022 and 2023, and a period inside one
  // year gives that year once.
  for (int year = from; year <= to; ++year) years.push_back(std::to_string(year));
  return years;
}

bool LoadDeclaredYears(const std::string& jfrlxDm, const std::string& startMonth, const std::string& endMonth,
                       DeclaredYearCaches& caches, std::string& error) {
  std::vector<std::string>& cache = caches[DeclaredYearCacheIndex(jfrlxDm)];
  for (const std::string& year : DeclaredYearsBetween(startMonth, endMonth)) {
    if (Cached(cache, year)) continue;
    // Stops at the first failure. Years loaded before it stay cached: if 2022 fails after 2021
    // succeeded, the next call starts with 2022.
    if (!LoadYear(jfrlxDm, year, error)) return false;
    cache.push_back(year);
  }
  return true;
}

int32_t RequestDeclaredYears(common::TWaitHint& hint, const std::string& jfrlxDm, const std::string& startMonth,
                             const std::string& endMonth, DeclaredYearCaches& caches, std::string& error) {
  std::vector<std::string>& cache = caches[DeclaredYearCacheIndex(jfrlxDm)];
  rtl::ComPtr<host::IHdsbMgr> manager = common::GetIHdsbMgr();
  std::map<std::string, std::string> yearOfSerial;
  std::vector<std::string> serials;
  for (const std::string& year : DeclaredYearsBetween(startMonth, endMonth)) {
    if (Cached(cache, year)) continue;
    std::string serial;
    // A refused request ends the call before any waiting. The years requested so far are not
    // cached yet, so a later call requests them again.
    if (!manager->RequestDeclaredList(jfrlxDm, year + "-01", year + "-12", serial)) {
      manager->GetErrorText(error);
      return kQueryFailed;
    }
    // The wait loop hands back serials, so this map leads from a serial to the year to cache.
    yearOfSerial[serial] = year;
    serials.push_back(serial);
  }
  // Reached when every year was cached, and also when the months gave no years; both count as
  // done.
  if (serials.empty()) return kQueryFinished;
  const RefundWaitResult waited = WaitForRefundSerials(
      hint, serials,
      [&](const std::string& serial) {
        const int32_t state = manager->FetchDeclaredList(serial, jfrlxDm);
        // State 0 marks a fetched list. Caching here rather than after the loop keeps the years
        // that arrived even if another one fails or the user stops waiting.
        if (state == 0) cache.push_back(yearOfSerial[serial]);
        return state;
      },
      {"查询社保费申报清单超时，是否继续等待？", "正在查询"});
  if (waited.end == RefundWaitEnd::kFailed) {
    manager->GetErrorText(error);
    return kQueryFailed;
  }
  return waited.end == RefundWaitEnd::kDeclined ? kQueryDeclined : kQueryFinished;
}

}  // namespace velquor
