#include "velquor/employee/import_cells.h"

#include "common/service_accessors.h"
#include "rtl/date_time_format.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace velquor {

namespace {

std::string Characters(const std::string& text, size_t first, size_t count) {
  return first < text.size() ? text.substr(first, count) : std::string();
}

// The host's parse of a rebuilt date; 0 when it cannot read it.
double ParsedDate(const std::string& date) {
  try {
    return common::GetIBaseFuncs()->ParseDate(date, nullptr, 0);
  } catch (const rtl::Exception&) {
    return 0;
  }
}

// A blank that trimming leaves, at the start or end of a name: the ideographic space, the no-break space
// and their kin. Typed on one sheet and not on the other, it would part a person from the insurance rows.
bool HasWideBlankAtEnd(std::string_view text) {
  for (std::string_view blank : {"\u3000", "\u00A0", "\u2002", "\u2003", "\u2009", "\u202F", "\uFEFF"}) {
    if (text.starts_with(blank) || text.ends_with(blank)) return true;
  }
  return false;
}

}  // namespace

std::string CellCode(std::string_view text) { return std::string(text.substr(0, text.find('|'))); }

bool NormalizeImportDay(const std::string& text, std::string& day) {
  const double parsed =
      ParsedDate(Characters(text, 0, 4) + "-" + Characters(text, 5, 2) + "-" + Characters(text, 8, 2));
  if (parsed == 0) return false;
  day = rtl::FormatDateTime("yyyy-mm-dd", parsed);
  return true;
}

bool NormalizeImportMonth(const std::string& text, std::string& month) {
  const double parsed = ParsedDate(Characters(text, 0, 4) + "-" + Characters(text, 5, 2) + "-01");
  if (parsed == 0) return false;
  month = rtl::FormatDateTime("yyyy-mm", parsed);
  return true;
}

std::string ItemsText(const std::vector<std::string>& items, std::string_view suffix) {
  if (items.empty()) return {};
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : "、") + item;
  return text + std::string(suffix);
}

bool IsStorableCell(std::string_view text) { return rtl::IsValidUtf8(text); }

bool IsStorableName(std::string_view text) {
  if (!rtl::IsValidUtf8(text) || HasWideBlankAtEnd(text)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) return false;
  }
  return true;
}

std::string UnstorableCellsText(int sheetRow, const std::vector<std::string>& items) {
  return "第" + std::to_string(sheetRow) + "行" + ItemsText(items, "含有无效字符");
}

}  // namespace velquor
