/*
 * Filters the nationality table's rows by document type and gathers their "dm" codes.
 * CountryFitsDocumentType searches the list that CountriesOfDocumentType builds, and both read the
 * rows through ParsedRows, so a repeated question costs a text comparison instead of a parse.
 */
#include "velquor/employee/document_countries.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "rtl/json_parse.h"

namespace velquor {

namespace {

bool NamesType(const nlohmann::json& row, const std::string& zjlxDm) {
  auto types = row.find("zjlx");
  if (types == row.end() || !types->is_array()) return false;
  return std::any_of(types->begin(), types->end(),
                     [&](const nlohmann::json& type) { return type.is_string() && type.get<std::string>() == zjlxDm; });
}

// The table's rows, parsed again only when its text changed: an import asks once per row.
const nlohmann::json& ParsedRows(host::IDictTable& table) {
  // One cache for each thread, so no lock is needed. The returned reference points into it, and
  // the next call on the same thread may replace its content.
  thread_local std::string parsedJson;
  thread_local nlohmann::json parsedRows;
  std::string json;
  table.GetJson(json);
  if (json != parsedJson) {
    parsedRows = rtl::ParseJsonOrDiscarded(json);
    parsedJson = std::move(json);
  }
  return parsedRows;
}

}  // namespace

std::optional<std::vector<std::string>> CountriesOfDocumentType(const std::string& zjlxDm) {
  common::DictTable table;
  common::GetDictGj(table);
  if (table == nullptr) return std::nullopt;
  const nlohmann::json& rows = ParsedRows(*table);
  // Text that did not parse to an array counts as a missing table.
  if (!rows.is_array()) return std::nullopt;
  std::vector<std::string> codes;
  for (const auto& row : rows) {
    auto code = row.find("dm");
    if (code != row.end() && code->is_string() && NamesType(row, zjlxDm)) codes.push_back(code->get<std::string>());
  }
  if (codes.empty()) return std::nullopt;
  return codes;
}

bool CountryFitsDocumentType(const std::string& zjlxDm, const std::string& sjgghdqDm) {
  const auto codes = CountriesOfDocumentType(zjlxDm);
  // Without a list no country fits, so a missing table refuses every code.
  return codes && std::find(codes->begin(), codes->end(), sjgghdqDm) != codes->end();
}

}  // namespace velquor
