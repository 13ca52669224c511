#include "velquor/employee/document_countries.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"

namespace velquor {

namespace {

bool NamesType(const nlohmann::json& row, const std::string& zjlxDm) {
  auto types = row.find("zjlx");
  if (types == row.end() || !types->is_array()) return false;
  return std::any_of(types->begin(), types->end(),
                     [&](const nlohmann::json& type) { return type.is_string() && type.get<std::string>() == zjlxDm; });
}

}  // namespace

std::optional<std::vector<std::string>> CountriesOfDocumentType(const std::string& zjlxDm) {
  common::DictTable table;
  common::GetDictGj(table);
  if (table == nullptr) return std::nullopt;
  std::string json;
  table->GetJson(json);
  const nlohmann::json rows = nlohmann::json::parse(json, nullptr, false);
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
  return codes && std::find(codes->begin(), codes->end(), sjgghdqDm) != codes->end();
}

}  // namespace velquor
