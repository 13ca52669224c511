/*
 * Loads a code table from JSON and answers lookups by scanning its rows in file order. Load checks
 * the form once, so the lookups can rely on an array of objects. An unknown code gives an empty
 * text, not an error.
 */
#include "host/dict_table.h"

#include <fstream>
#include <iterator>

#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"

namespace host {


namespace {

// Writes the value without indentation; the replace handler puts a substitute character for
// invalid UTF-8, where the default handler would throw.
std::string Compact(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

rtl::ComPtr<DictTable> DictTable::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rtl::EFileError("Cannot open code table " + path);
  nlohmann::json document = rtl::ParseJsonOrDiscarded(std::string(std::istreambuf_iterator<char>(in), {}));
  // The order matters: contains must pass before the index, which on a non-const object would
  // insert a missing "rows" as null. A discarded value is no object, so it fails here too.
  if (!document.is_object() || !document.contains("rows") || !document["rows"].is_array()) {
    throw rtl::Exception("Code table " + path + " is not an object with an array \"rows\"");
  }
  for (const auto& row : document["rows"]) {
    if (!row.is_object() || !row.contains("dm")) {
      throw rtl::Exception("Code table " + path + " has a row without \"dm\"");
    }
  }
  return rtl::MakeCom<DictTable>(std::move(document["rows"]));
}

// A null code2 compares "dm" alone and the first such row wins: with rows 201/1 and 201/2, code
// 201 gives the first, and code2 "2" the second. The pointer leads into rows_ and is valid only
// while rows_ is unchanged.
const nlohmann::json* DictTable::FindRow(const std::string& code, const std::string* code2) const {
  for (const auto& row : rows_) {
    if (rtl::JsonMemberText(row, "dm") == code && (code2 == nullptr || rtl::JsonMemberText(row, "dm2") == *code2)) return &row;
  }
  return nullptr;
}

// Every row gives a line, the last one also ending in CR LF, so codes 1 and 2 give "1\r\n2\r\n"
// and an empty table gives "".
std::string DictTable::Lines(const char* member) const {
  std::string text;
  for (const auto& row : rows_) text += rtl::JsonMemberText(row, member) + "\r\n";
  return text;
}

void DictTable::GetName(const std::string& code, std::string& name) {
  const nlohmann::json* row = FindRow(code, nullptr);
  name = row != nullptr ? rtl::JsonMemberText(*row, "mc") : std::string();
}

void DictTable::GetRow(const std::string& code, std::string& json) {
  const nlohmann::json* row = FindRow(code, nullptr);
  json = row != nullptr ? Compact(*row) : std::string();
}

void DictTable::GetNameByTwoCodes(const std::string& code, const std::string& code2, std::string& name) {
  const nlohmann::json* row = FindRow(code, &code2);
  name = row != nullptr ? rtl::JsonMemberText(*row, "mc") : std::string();
}

void DictTable::GetCodesText(std::string& text) { text = Lines("dm"); }
void DictTable::GetNamesText(std::string& text) { text = Lines("mc"); }
int32_t DictTable::GetCount() { return static_cast<int32_t>(rows_.size()); }
void DictTable::GetJson(std::string& json) { json = Compact(rows_); }

}  // namespace host
