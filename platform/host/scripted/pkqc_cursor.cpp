/*
 * Walks its own copy of the JSON rows by index. The rows are fixed after construction, so an
 * address from GetRowPointer can be given back to Locate while the cursor lives.
 */
#include "host/scripted/pkqc_cursor.h"

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

PkqcCursor::PkqcCursor(const nlohmann::json& rows) {
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    if (row.is_object()) rows_.push_back(row);
  }
}

int32_t PkqcCursor::GetCount() { return static_cast<int32_t>(rows_.size()); }

void PkqcCursor::Next() {
  // Stops one past the last row, where Eof holds and reads give empty text or 0.
  if (current_ < rows_.size()) ++current_;
}

bool PkqcCursor::Locate(const void* row) {
  for (size_t index = 0; index < rows_.size(); ++index) {
    // Compares addresses, not contents; an unknown pointer leaves the position unchanged.
    if (&rows_[index] == row) {
      current_ = index;
      return true;
    }
  }
  return false;
}

const void* PkqcCursor::GetRowPointer() { return Eof() ? nullptr : &rows_[current_]; }

void PkqcCursor::GetField(const std::string& name, std::string& text) {
  text = Eof() ? std::string() : rtl::JsonMemberText(rows_[current_], name.c_str());
}

double PkqcCursor::GetNumber(const std::string& name) { return Eof() ? 0 : RowNumber(rows_[current_], name.c_str()); }

}  // namespace host
