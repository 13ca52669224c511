/*
 * Keeps one replaceable details callback in a function-local static, created on first use, and
 * falls back to ShowCjdwSbfSbJlMx while that callback is empty.
 */
#include "velquor/construction/cjdw_record_details.h"

#include "velquor/query/frm_cjdw_sbf_sb_jl_mx.h"

namespace velquor {

namespace {

CjdwRecordDetailsDialog& Dialog() {
  static CjdwRecordDetailsDialog dialog;
  return dialog;
}

}  // namespace

void SetCjdwRecordDetailsDialog(CjdwRecordDetailsDialog dialog) { Dialog() = std::move(dialog); }

void ShowCjdwRecordDetails(const nlohmann::json& rows, const std::string& zgswjgDm) {
  if (Dialog()) return Dialog()(rows, zgswjgDm);
  ShowCjdwSbfSbJlMx(rows, zgswjgDm);
}

}  // namespace velquor
