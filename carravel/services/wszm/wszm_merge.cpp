/*
 * Joins certificate rows that differ only in period, so that neighbouring months become one row
 * with the summed amount. Rows are handled in input order: each looks for the first row already
 * merged that has the same key texts and date and a bordering period, and is appended when there
 * is none. Both merges share this search and the widening of the period, and work on copies, so
 * the input stays unchanged.
 */
#include "carravel/services/wszm/wszm_merge.h"

#include <functional>
#include <initializer_list>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace carravel::wszm {

namespace {

std::string RowMember(const nlohmann::json& row, const char* key) { return rtl::JsonMemberText(row, key); }

std::string Year(const std::string& date) { return rtl::Copy(date, 1, 4); }

// YYYYMM of "YYYY-MM-DD".
int Month(const std::string& date) {
  // "2023-03-01" gives 202303.
  return rtl::StrToInt(rtl::Copy(rtl::StringReplace(date, "-", "", rtl::ReplaceAll), 1, 6));
}

bool InOneYear(const nlohmann::json& row) { return Year(RowMember(row, "skssqq")) == Year(RowMember(row, "skssqz")); }

// One period follows the other month to month.
bool Bordering(const nlohmann::json& merged, const nlohmann::json& row) {
  // The months are compared as plain numbers, so December and January never border: 202301 -
  // 202212 is 89. This fits the rule that both periods lie in one year.
  return Month(RowMember(merged, "skssqq")) - Month(RowMember(row, "skssqz")) == 1 ||
         Month(RowMember(row, "skssqq")) == Month(RowMember(merged, "skssqz")) + 1;
}

bool SameTexts(const nlohmann::json& a, const nlohmann::json& b, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (!rtl::SameText(RowMember(a, key), RowMember(b, key))) return false;
  }
  return true;
}

// The period of merged widened to cover the row's.
void Widen(nlohmann::json& merged, const nlohmann::json& row) {
  // Comparing the texts is enough, because dates written as YYYY-MM-DD sort in time order.
  if (RowMember(merged, "skssqq") > RowMember(row, "skssqq")) merged["skssqq"] = RowMember(row, "skssqq");
  if (RowMember(merged, "skssqz") < RowMember(row, "skssqz")) merged["skssqz"] = RowMember(row, "skssqz");
}

// The amount as a number; a text that is none counts 0.
double Amount(const std::string& text) { return rtl::StrToFloatDef(text, 0); }

// The sum written in the shortest general form.
std::string Sum(double a, double b) { return rtl::FloatToStr(a + b); }

// The first merged row the row may join under keys, or null; the row goes to the end when it lies in two
// years or finds none.
nlohmann::json* Partner(nlohmann::json& merged, const nlohmann::json& row, std::initializer_list<const char*> keys,
                        const char* dateKey) {
  if (!InOneYear(row)) return nullptr;
  for (nlohmann::json& candidate : merged) {
    if (SameTexts(candidate, row, keys) && InOneYear(candidate) && SameTexts(candidate, row, {dateKey}) &&
        Bordering(candidate, row)) {
      // Points into the merged array, so it must be used before the next push_back, which may move
      // the elements. Both callers append only when they got null.
      return &candidate;
    }
  }
  return nullptr;
}

}  // namespace

nlohmann::json MergeFeeRows(const nlohmann::json& rows) {
  nlohmann::json merged = nlohmann::json::array();
  std::set<std::string> seen;
  for (const nlohmann::json& row : rows) {
    // A repeated pair of identifiers is skipped before the search, so its amount is not counted
    // twice.
    if (!seen.insert(RowMember(row, "zsuuid") + "_" + RowMember(row, "spuuid")).second) continue;
    nlohmann::json* partner = Partner(merged, row, {"zsxmdm", "zspmdm"}, "rkrq");
    if (partner == nullptr) {
      merged.push_back(row);
      continue;
    }
    nlohmann::json& e = *partner;
    e["sjje"] = Sum(Amount(RowMember(e, "sjje")), Amount(RowMember(row, "sjje")));
    Widen(e, row);
    // The merged row lists the identifiers of all its sources, separated by commas.
    e["zsuuid"] = RowMember(e, "zsuuid") + "," + RowMember(row, "zsuuid");
    e["spuuid"] = RowMember(e, "spuuid") + "," + RowMember(row, "spuuid");
  }
  return merged;
}

nlohmann::json MergeDetailRows(const nlohmann::json& rows) {
  nlohmann::json merged = nlohmann::json::array();
  for (const nlohmann::json& source : rows) {
    nlohmann::json row = source;
    const std::string period = rtl::Trim(RowMember(row, "skssq"));
    const int length = rtl::Length(period);
    // The period is two dates of 10 characters with any separator between: "2023-01-01 -
    // 2023-01-31" has length 23, so the separator is the 3 characters from position 11 and the
    // second date starts at 14.
    const std::string separator = rtl::Copy(period, 11, length - 20);
    row["skssqq"] = rtl::Copy(period, 1, 10);
    row["skssqz"] = rtl::Copy(period, length - 9, 10);
    nlohmann::json* partner = Partner(merged, row, {"dzsphm", "zsxmdm", "zspmdm"}, "rtkrq");
    if (partner == nullptr) {
      merged.push_back(std::move(row));
      continue;
    }
    nlohmann::json& e = *partner;
    auto amount = [](const nlohmann::json& r) {
      // Grouping commas are removed before the conversion, so "1,200.00" and "300.00" add up to
      // 1500.
      return Amount(rtl::StringReplace(RowMember(r, "sjtje"), ",", "", rtl::ReplaceAll));
    };
    e["sjtje"] = Sum(amount(e), amount(row));
    Widen(e, row);
    // Rebuilt from the widened dates so that the shown period matches them; the separator is that
    // of the row just joined.
    e["skssq"] = RowMember(e, "skssqq") + separator + RowMember(e, "skssqz");
  }
  return merged;
}

}  // namespace carravel::wszm
