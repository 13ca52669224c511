// The registrations' workbook: the generic export template filled with the 13 captions and every
// registration of the query (the link column left empty).

#include "velquor/construction/cjdwcbdjxx_cx/cjdwcbdjxx_cx_view.h"
#include "velquor/construction/cjdwcbdjxx_cx/cjdwcbdjxx_rows.h"
#include "velquor/core/template_table_export.h"

namespace velquor {

bool TFrmCjdwcbdjxxCx::Export(const std::string& file, std::string& error) {
  TableRows rows(1);
  for (const auto& title : CjdwcbdjxxTitles()) rows[0].push_back(title.caption);
  CjdwcbdjxxCellTexts texts;
  for (size_t index = 0; index < registrations_.size(); ++index) {
    auto cells = texts.Cells(registrations_[index], static_cast<int64_t>(index) + 1);
    cells[kCjdwcbdjxxDetailColumn].clear();
    rows.emplace_back(cells.begin(), cells.end());
  }
  return ExportTableToTemplate(file, rows, error);
}

}  // namespace velquor
