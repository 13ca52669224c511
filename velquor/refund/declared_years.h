#pragma once
// The declared lists a receipt search needs, loaded year by year (each whole year once per management
// view and payer kind, remembered in the year caches): through the payer kind's declaration component,
// or, with the declared-list switch on, asked for by payer kind and fetched by serial with the waiting
// loop of the refund queries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace common {
class TWaitHint;
}

namespace velquor {

using DeclaredYearCaches = std::array<std::vector<std::string>, 3>;

// Index of the payer kind's cache: 0 "3", 1 "4", 2 "C".
size_t DeclaredYearCacheIndex(const std::string& jfrlxDm);

// The years from the start month's to the end month's (first four characters); none when unreadable or
// the end year is smaller.
std::vector<std::string> DeclaredYearsBetween(const std::string& startMonth, const std::string& endMonth);

// Switch off: false with the component's error text.
bool LoadDeclaredYears(const std::string& jfrlxDm, const std::string& startMonth, const std::string& endMonth,
                       DeclaredYearCaches& caches, std::string& error);

// Switch on, under the caller's wait hint: 0 done, -1 failed with the manager's error text, 1 the user
// stopped waiting.
int32_t RequestDeclaredYears(common::TWaitHint& hint, const std::string& jfrlxDm, const std::string& startMonth,
                             const std::string& endMonth, DeclaredYearCaches& caches, std::string& error);

}  // namespace velquor
