/*
 * Turns the filter controls into a query object, decides whether rows already in memory can answer
 * it, and picks the rows that match. A query has to be built first; NeedRequery then compares it
 * with the previous one, and FilterLoaded applies it to the loaded rows. Nothing is kept between
 * calls, so the previous query and the rows belong to the caller. Dates and months compare as
 * text, which orders them correctly because year, month and day stand in that order with fixed
 * width.
 */
#include "velquor/refund/zgdjxx_filter.h"

#include "rtl/base64.h"
#include "rtl/strings.h"
#include "velquor/core/month_bounds.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor::select_zgdjxx {

namespace {

std::string FilterQueryText(const nlohmann::json& query, const char* key) { return RefundPathText(query, key); }

// A period needs both ends; a query with just one of them counts as having no period.
bool HasPeriod(const nlohmann::json& query) {
  return !FilterQueryText(query, "skssqq").empty() && !FilterQueryText(query, "skssqz").empty();
}

// Two empty months pass and leave the query without a period. Equal months pass too, so "2024-05"
// to "2024-05" asks for that one month, while "2024-05" to "2024-03" is refused, as an information
// rather than a warning.
bool MonthsRefused(const ZgdjxxFilterInput& input, ZgdjxxQueryRefusal& refusal) {
  if (!input.startMonth.empty() && input.endMonth.empty()) {
    refusal = {"请选择费款所属期止", true, ""};
    return true;
  }
  if (input.startMonth.empty() && !input.endMonth.empty()) {
    refusal = {"请选择费款所属期起", true, ""};
    return true;
  }
  if (!input.startMonth.empty() && input.startMonth > input.endMonth) {
    refusal = {"费款所属期止须大于等于费款所属期起。", false, ""};
    return true;
  }
  return false;
}

// The table order decides which gap is reported when several fields are empty. Each key serves
// both to read the query and to name the control to focus.
bool IdentityRefused(const nlohmann::json& query, ZgdjxxQueryRefusal& refusal) {
  static const struct {
    const char* key;
    const char* text;
  } kRequired[] = {{"grxm", "请输入姓名"}, {"sfzjlx_dm", "请选择证件类型"}, {"sfzjhm", "请输入证件号码"}};
  for (const auto& field : kRequired) {
    if (FilterQueryText(query, field.key).empty()) {
      refusal = {field.text, true, field.key};
      return true;
    }
  }
  return false;
}

bool WidensPeriod(const nlohmann::json& lastQuery, const nlohmann::json& query) {
  // A last query without a period was not limited by date, so no new period can reach beyond it.
  if (!HasPeriod(lastQuery)) return false;
  const std::string start = FilterQueryText(query, "skssqq");
  const std::string end = FilterQueryText(query, "skssqz");
  // An open end counts as wider. After 2024-01-01 to 2024-06-30, a query for 2024-02-01 to
  // 2024-07-31 widens because its end is later, although its start is narrower.
  return start.empty() || start < FilterQueryText(lastQuery, "skssqq") || end.empty() ||
         end > FilterQueryText(lastQuery, "skssqz");
}

// A field left empty last time did not restrict the rows, so filling it in now only narrows them.
// Once it had a value, changing or clearing it could call for rows that were not loaded.
bool ChangesNarrowedField(const nlohmann::json& lastQuery, const nlohmann::json& query) {
  for (const char* key : {"djsqly", "grxm", "sfzjlx_dm", "sfzjhm"}) {
    const std::string last = FilterQueryText(lastQuery, key);
    if (!last.empty() && last != FilterQueryText(query, key)) return true;
  }
  return false;
}

bool PassesStatus(const nlohmann::json& row, const std::string& hyztCode) {
  if (hyztCode.empty()) return true;
  std::string status = rtl::LowerCase(RefundPathText(row, "hyzt"));
  // Rows without a status are given the text "null", so that the filter can ask for them by that
  // code.
  if (status.empty()) status = "null";
  return status == hyztCode;
}

// Tests for overlap, not containment: a row for 2024-03-01 to 2024-05-31 passes a query for
// 2024-05-01 to 2024-06-30 because they share May.
bool PassesPeriod(const nlohmann::json& row, const nlohmann::json& query) {
  if (!HasPeriod(query)) return true;
  return !(RefundPathText(row, "skssqq") > FilterQueryText(query, "skssqz")) &&
         !(RefundPathText(row, "skssqz") < FilterQueryText(query, "skssqq"));
}

bool PassesIdentity(const nlohmann::json& row, const nlohmann::json& query) {
  const std::string name = FilterQueryText(query, "grxm");
  // The query holds the encoded name, so the row's plain name is encoded before comparing; this
  // makes it an exact match, not a search for part of a name.
  if (!name.empty() && rtl::Base64Encode(RefundPathText(row, "grxm")) != name) return false;
  for (const char* key : {"djsqly", "sfzjlx_dm", "sfzjhm"}) {
    const std::string wanted = FilterQueryText(query, key);
    if (!wanted.empty() && wanted != RefundPathText(row, key)) return false;
  }
  return true;
}

}  // namespace

// A refusal over months leaves query untouched, but one over identity comes after it has been
// filled, so the result must be checked before query is used. Empty controls are stored as empty
// text, which the functions above read as no restriction.
bool BuildZgdjxxQuery(const ZgdjxxFilterInput& input, nlohmann::json& query, ZgdjxxQueryRefusal& refusal) {
  if (MonthsRefused(input, refusal)) return false;
  query = nlohmann::json::object();
  if (!input.startMonth.empty()) {
    query["skssqq"] = FirstDayOfMonth(input.startMonth);
    query["skssqz"] = LastDayOfMonth(input.endMonth);
  }
  const std::string name = rtl::Trim(input.name);
  query["djsqly"] = input.djsqly;
  query["grxm"] = name.empty() ? std::string() : rtl::Base64Encode(name);
  query["sfzjlx_dm"] = input.sfzjlxDm;
  query["sfzjhm"] = rtl::Trim(input.sfzjhm);
  query["sbjbjgDm"] = input.sbjbjgDm;
  query["dwbh"] = input.dwbh;
  if (!input.zsxmDmList.is_null()) query["zsxmDmList"] = input.zsxmDmList;
  return !(input.requireIdentity && IdentityRefused(query, refusal));
}

bool NeedRequery(const nlohmann::json& lastQuery, const nlohmann::json& loadedRows, const nlohmann::json& query) {
  // An empty result is not reused: with no rows loaded, even an unchanged query goes to the
  // gateway again.
  if (!lastQuery.is_object() || lastQuery.empty() || !loadedRows.is_array() || loadedRows.empty()) return true;
  return WidensPeriod(lastQuery, query) || ChangesNarrowedField(lastQuery, query);
}

nlohmann::json FilterLoaded(const nlohmann::json& loadedRows, const nlohmann::json& query,
                            const std::string& hyztCode) {
  nlohmann::json kept = nlohmann::json::array();
  if (!loadedRows.is_array()) return kept;
  for (const auto& row : loadedRows) {
    if (PassesStatus(row, hyztCode) && PassesPeriod(row, query) && PassesIdentity(row, query)) kept.push_back(row);
  }
  return kept;
}

std::string DjsqlyText(const std::string& code) {
  const std::string upper = rtl::UpperCase(code);
  if (upper == "01") return "缴费基数调整";
  if (upper == "02") return "费率调整";
  if (upper == "03") return "单位职工减员";
  return "";
}

std::string HyztText(const std::string& code) { return code == "02" ? "核验不通过" : "未申请"; }

// Works byte by byte; the bytes of a multi-byte UTF-8 character lie outside the three ranges and
// are dropped whole. "1101 02-3x" becomes "1101023x", with the letter's case kept.
std::string KeepIdNumberCharacters(const std::string& text) {
  std::string kept;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) kept.push_back(c);
  }
  return kept;
}

}  // namespace velquor::select_zgdjxx
