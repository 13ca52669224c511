/*
 * Loads the over-payments for the selection's last query. The query is submitted for a serial, the
 * serial is polled until it yields a list of data keys, and the rows are then fetched key by key.
 * Rows that pass the status check replace the loaded ones, and their overall period is handed
 * back.
 */
#include <nlohmann/json.hpp>

#include "rtl/strings.h"
#include "rtl/json_member_text.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor::select_zgdjxx {

namespace {

// Rows already checked ("00") or being checked ("01") are not offered again.
bool IsChecked(const nlohmann::json& row) {
  const std::string status = rtl::UpperCase(RefundPathText(row, "hyzt"));
  return status == "00" || status == "01";
}

// Both ends are tracked separately, so rows for January to March and for February to June together
// give January to June.
void WidenPeriod(const nlohmann::json& row, std::string& earliestStart, std::string& latestEnd) {
  const std::string start = RefundPathText(row, "skssqq");
  const std::string end = RefundPathText(row, "skssqz");
  if (start < earliestStart) earliestStart = start;
  if (end > latestEnd) latestEnd = end;
}

}  // namespace

// selection.lastQuery must be set beforehand. A failure or refusal up to the end of the wait
// leaves the loaded rows as they were; a failure while fetching a key leaves the rows of the
// earlier keys in place.
int32_t QueryOverpayments(common::TWaitHint& hint, ZgdjxxSelection& selection, std::string& error,
                          std::string& earliestStart, std::string& latestEnd) {
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::string serial;
  if (!service->synCxZgdjfyqc(selection.lastQuery, serial)) {
    error = service->GetErrorMsg();
    return kQueryFailed;
  }
  nlohmann::json dataKeys;
  const RefundWaitResult waited = WaitForRefundSerials(
      hint, {serial}, [&](const std::string& s) { return service->synCxZgdjfyqcFk(s, dataKeys); },
      {"查询超时，是否继续等待？", "正在查询"});
  if (waited.end == RefundWaitEnd::kFailed) {
    error = service->GetErrorMsg();
    return kQueryFailed;
  }
  if (waited.end == RefundWaitEnd::kDeclined) return kQueryDeclined;
  selection.loadedRows = nlohmann::json::array();
  // The limits start reversed so that the first dated row replaces both. If no row is kept they
  // stay that way, with the start after the end.
  earliestStart = "9999-12-31";
  latestEnd = "1900-01-01";
  if (!dataKeys.is_array()) return kQueryFinished;
  for (const auto& key : dataKeys) {
    nlohmann::json rows;
    if (!service->getZgdjfyqcData(rtl::JsonValueText(key), rows)) {
      error = service->GetErrorMsg();
      return kQueryFailed;
    }
    if (!rows.is_array()) continue;
    for (const auto& row : rows) {
      if (!row.is_object() || IsChecked(row)) continue;
      selection.loadedRows.push_back(row);
      WidenPeriod(row, earliestStart, latestEnd);
    }
  }
  return kQueryFinished;
}

}  // namespace velquor::select_zgdjxx
