#include "carravel/services/wszm/wszm_merge.h"

#include <functional>
#include <initializer_list>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "carravel/system/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace carravel::wszm {

namespace {

std::string Text(const nlohmann::json& row, const char* key) { return JsonMemberText(row, key); }

std::string Year(const std::string& date) { return rtl::Copy(date, 1, 4); }

// YYYYMM of "YYYY-MM-DD".
int Month(const std::string& date) {
  return rtl::StrToInt(rtl::Copy(rtl::StringReplace(date, "-", "", rtl::ReplaceAll), 1, 6));
}

bool InOneYear(const nlohmann::json& row) { return Year(Text(row, "skssqq")) == Year(Text(row, "skssqz")); }

// One period follows the other month to month.
bool Bordering(const nlohmann::json& merged, const nlohmann::json& row) {
  return Month(Text(merged, "skssqq")) - Month(Text(row, "skssqz")) == 1 ||
         Month(Text(row, "skssqq")) == Month(Text(merged, "skssqz")) + 1;
}

bool SameTexts(const nlohmann::json& a, const nlohmann::json& b, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (!rtl::SameText(Text(a, key), Text(b, key))) return false;
  }
  return true;
}

// The period of merged widened to cover the row's.
void Widen(nlohmann::json& merged, const nlohmann::json& row) {
  if (Text(merged, "skssqq") > Text(row, "skssqq")) merged["skssqq"] = Text(row, "skssqq");
  if (Text(merged, "skssqz") < Text(row, "skssqz")) merged["skssqz"] = Text(row, "skssqz");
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
    if (!seen.insert(Text(row, "zsuuid") + "_" + Text(row, "spuuid")).second) continue;
    nlohmann::json* partner = Partner(merged, row, {"zsxmdm", "zspmdm"}, "rkrq");
    if (partner == nullptr) {
      merged.push_back(row);
      continue;
    }
    nlohmann::json& e = *partner;
    e["sjje"] = Sum(Amount(Text(e, "sjje")), Amount(Text(row, "sjje")));
    Widen(e, row);
    e["zsuuid"] = Text(e, "zsuuid") + "," + Text(row, "zsuuid");
    e["spuuid"] = Text(e, "spuuid") + "," + Text(row, "spuuid");
  }
  return merged;
}

nlohmann::json MergeDetailRows(const nlohmann::json& rows) {
  nlohmann::json merged = nlohmann::json::array();
  for (const nlohmann::json& source : rows) {
    nlohmann::json row = source;
    const std::string period = rtl::Trim(Text(row, "skssq"));
    const int length = rtl::Length(period);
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
      return Amount(rtl::StringReplace(Text(r, "sjtje"), ",", "", rtl::ReplaceAll));
    };
    e["sjtje"] = Sum(amount(e), amount(row));
    Widen(e, row);
    e["skssq"] = Text(e, "skssqq") + separator + Text(e, "skssqz");
  }
  return merged;
}

}  // namespace carravel::wszm
