/*
 * Shows a record's rows in the dialog set through the hook, or in a generic list while none is
 * set.
 */
#include "velquor/special/cjdw_record_details.h"

#include "velquor/widgets/show_detail_list.h"

namespace velquor {

namespace {

// Built on first use, so the hook can be set during static initialisation of another unit,
// whatever the order.
CjdwRecordDetailsDialog& Dialog() {
  static CjdwRecordDetailsDialog dialog;
  return dialog;
}

nlohmann::json GenericDefinition(const nlohmann::json& rows) {
  nlohmann::json columns = nlohmann::json::array();
  // Rows that are empty or not objects give a list without columns; members found only in later
  // rows get none.
  if (rows.is_array() && !rows.empty() && rows[0].is_object()) {
    for (const auto& [key, value] : rows[0].items()) {
      columns.push_back({{"width", 120}, {"caption", key}, {"align", "left"}, {"field", key}});
    }
  }
  return {{"title", "申报明细"}, {"frmWidth", 980}, {"colWidthSection", "FrmCjdwSbfSbJlMx_generic"},
          {"havexh", false}, {"Cols", columns}};
}

}  // namespace

void SetCjdwRecordDetailsDialog(CjdwRecordDetailsDialog dialog) { Dialog() = std::move(dialog); }

void ShowCjdwRecordDetails(const nlohmann::json& rows, const std::string& zgswjgDm) {
  if (Dialog()) return Dialog()(rows, zgswjgDm);
  const nlohmann::json definition = GenericDefinition(rows);
  ShowDetailList(&definition, rows);
}

}  // namespace velquor
