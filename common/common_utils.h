#pragma once
// TCommonUtils: the small routines the views share, as one class of static members (never instantiated).
// Each group is defined in the file of its concept: amount_text.cpp, capital_amount.cpp, delay.cpp,
// json_array_order.cpp, year_month.cpp, short_text.cpp, unique_file_name.cpp, payer_kind.cpp.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/currency.h"

namespace common {

class TCommonUtils {
public:
  TCommonUtils() = delete;

  // Amounts, as the views read and print them: two decimals, "," between groups of three digits.
  // The trimmed text without its ","s, read as a number and rounded to two decimals. False (and 0) for an
  // empty text, one that is no number, or one outside the currency range.
  static bool TryStrToAmount(std::string_view text, Currency& amount);
  // The shared class's name for GroupedAmountText (common/amount_text.h), where the views' code calls it.
  static std::string FormatAmount(double x);
  // The amount of the text as GroupedAmountText prints it; empty for a text TryStrToAmount refuses (empty,
  // no number), never a 0 that was not sent.
  static std::string FormatAmountText(std::string_view text);
  // The amount in Chinese capitals with 元, 角, 分 and 整, 负 in front of a negative one: 1.05 is 壹元零伍分,
  // 0.30 叁角整. An amount below 0.01 in size is 零; one above 1e11 is written in figures instead
  // ("100,000,000,000.01"), with "-" when negative.
  static std::string AmountToCapital(double x);
  // x rounded to `decimals` places (0..15), half away from zero on the shortest decimal digits of x, so
  // that 1.005 gives 1.01 and -2.675 gives -2.68 as a clerk reads them. NaN and infinities come back
  // unchanged.
  static double RoundHalfAwayFromZero(double x, int decimals);
  // True when a and b differ by less than 1e-7.
  static bool SameFloat(double a, double b);

  // Waits ms milliseconds on the rtl clock, dispatching the thread's messages (timers included) meanwhile,
  // so that the windows stay responsive while the views poll services. Between rounds it sleeps a short
  // slice rather than spinning. A WM_QUIT seen during the wait ends the dispatching; the wait still runs
  // its time and the quit is posted again at its end for the message loop.
  static void Delay(uint32_t ms);

  // Result arrays: the key of a row is the concatenation of its members named by the fields, in order
  // (a text as it is, a number or Boolean as its JSON text, a missing member as ""). A null value is an
  // empty result and stays as it is; any other value that is not an array raises rtl::EConvertError.
  // The two sorts are not stable: rows with equal keys end where the sort leaves them.
  // Sorts by the key compared without regard to the case of ASCII letters; a null member reads "null".
  // Each row is compared with every later row and the two are swapped when out of order.
  static void SortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending);
  // Sorts by the key compared byte by byte; a member "null" (in any case, or a JSON null) reads "".
  // Quicksort around the middle row's key.
  static void QuickSortJsonArray(nlohmann::json& array, const std::vector<std::string>& fields, bool ascending);
  // Brings rows with the same key (as for QuickSortJsonArray, ignoring the case of ASCII letters) together
  // behind the first of them; groups keep the order of their first rows.
  static void GroupJsonArray(nlohmann::json& array, const std::vector<std::string>& fields);

  // Year-month texts of the declaration periods ("2023-01") and year texts.
  // Exactly 7 characters: four that read as an integer, "-", two that read as an integer. The month's
  // range is not checked.
  static bool IsYearMonth(std::string_view text);
  // "202301" gives "2023-01"; "" stays "".
  static std::string YyyymmToYearMonth(std::string_view yyyymm);
  // The year moved by offset; a text that is no number counts as the current year (on the rtl clock).
  static std::string ShiftYear(std::string_view year, int offset);

  // Texts and file names.
  // Resident identity cards (document type "201") are compared in upper case ("x" check digits); other
  // numbers stay as entered.
  static std::string NormalizeIdNumber(std::string_view documentType, std::string_view number);
  // A file name not taken yet, for exports that must not overwrite an earlier one: the path itself when
  // no such file exists; otherwise "name(1).ext", "name(2).ext" ... in the same folder, the first that
  // does not exist. Paths may be written Windows-style; the result keeps the caller's spelling.
  static std::string UniqueFileName(const std::string& path);
  // Our paths are UTF-8 throughout, so the wide variant is the same routine.
  static std::string UniqueFileNameW(const std::string& path) { return UniqueFileName(path); }
  // "" for "null" in any letter case, else the text.
  static std::string NullToEmpty(std::string_view text);
  // The texts joined with "_": ("a", "b") gives "a_b"; a single empty text gives "_".
  static std::string JoinWithUnderscore(std::initializer_list<std::string_view> texts);
  // The first n characters (a Chinese character counts as one), with "..." when characters were dropped.
  static std::string TruncateText(std::string_view text, int n);
  // True when code occurs in the current company's payer-kind text (one-character codes "3", "4", "C"...).
  // An empty code, no company (an empty text) or a company-information service that cannot be had all
  // answer false.
  static bool ContainsCode(std::string_view code);
  // "!@#" before each text, all joined, MD5 of the joined 8-bit text: a key for records named by several fields.
  static std::string JoinedMD5(std::initializer_list<std::string_view> texts);
};

}  // namespace common
