#pragma once
// TCommonUtils: the small routines the views share, as one class of static members. Each forwards to the
// file of its concept (amount_text.h, capital_amount.h, year_month.h, short_text.h, json_array_order.h,
// unique_file_name.h, delay.h), where the rules are described.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/currency.h"
#include "common/hash_table.h"

namespace common {

class TCommonUtils {
public:
  TCommonUtils() = delete;

  // Amounts.
  static bool TryStrToAmount(std::string_view text, Currency& amount);
  static std::string FormatAmount(double x);
  static std::string FormatAmountText(std::string_view text);
  static std::string AmountToCapital(double x);
  static double RoundHalfAwayFromZero(double x, int decimals);
  static bool SameFloat(double a, double b);

  // Waiting with the window responsive.
  static void Delay(uint32_t ms);

  // Result arrays.
  static void SortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending);
  static void QuickSortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending);
  static void GroupJsonArray(nlohmann::json& array, const std::vector<std::string>& fields);

  // Empties the table and deletes, as a T, each object that was stored in it (once, even when stored under
  // several keys); nothing for no table. The table must hold only T objects (or null).
  template <typename T>
  static void FreeHashTableObjects(THashTable* table);

  // Periods and years.
  static bool IsYearMonth(std::string_view text);
  static std::string YyyymmToYearMonth(std::string_view yyyymm);
  static std::string ShiftYear(std::string_view year, int offset);

  // Texts and file names.
  static std::string NormalizeIdNumber(std::string_view documentType, std::string_view number);
  static std::string UniqueFileName(const std::string& path);
  // Our paths are UTF-8 throughout, so the wide variant is the same routine.
  static std::string UniqueFileNameW(const std::string& path);
  static std::string NullToEmpty(std::string_view text);
  static std::string JoinWithUnderscore(std::initializer_list<std::string_view> texts);
  static std::string TruncateText(std::string_view text, int n);
  // True when code occurs in the current company's payer kinds (payer_kind.h).
  static bool ContainsCode(std::string_view code);
  // "!@#" before each text, all joined, MD5 of the joined 8-bit text: a key for records named by several fields.
  static std::string JoinedMD5(std::initializer_list<std::string_view> texts);
};

template <typename T>
void TCommonUtils::FreeHashTableObjects(THashTable* table) {
  if (table == nullptr) return;
  std::vector<void*> objects;
  for (int i = 0; i < table->GetCount(); ++i) objects.push_back(table->ObjectAt(i));
  table->Clear();
  std::sort(objects.begin(), objects.end(), std::less<void*>());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  for (void* object : objects) delete static_cast<T*>(object);
}

}  // namespace common
