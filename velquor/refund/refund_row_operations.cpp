/*
 * Reads the integer states of an application row and derives from them the operations the row
 * offers. RefundRowOperations sets the order and asks the attachment helpers for their part; all
 * of them read the states through IntegerIn, so a malformed value falls back to one default.
 */
#include "velquor/refund/refund_row_operations.h"

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

int32_t IntegerIn(const nlohmann::json& row, const char* key, int32_t lowest, int32_t highest, int32_t otherwise) {
  if (!row.is_object()) return otherwise;
  auto member = row.find(key);
  if (member == row.end() || !member->is_number_integer()) return otherwise;
  // Read as 64 bits before the range check, so that 4294967297 is rejected instead of being cut
  // down to 1.
  const int64_t value = member->get<int64_t>();
  return value >= lowest && value <= highest ? static_cast<int32_t>(value) : otherwise;
}

bool AttachmentsApply(const nlohmann::json& row, const RefundOperationFlags& flags) {
  const int32_t kind = RefundRowKind(row);
  const bool configured = (flags.refundAttachments && (kind == 1 || kind == 3 || kind == 5)) ||
                          (flags.offsetAttachments && kind == 4);
  return configured && rtl::UpperCase(rtl::JsonStringMember(row, "isProce")) == "Y";
}

void AddAttachmentOperations(const nlohmann::json& row, const RefundOperationFlags& flags,
                             std::vector<std::string>& operations) {
  const bool stored = !rtl::JsonStringMember(row, "fbzl").empty();
  // An unreadable review state is -1 and so counts as open, just like 0.
  const bool reviewOpen = RefundReviewState(row) <= 0;
  // Area "31" can offer upload and view together; elsewhere a row gets at most one of them. With
  // an open review, stored files and no "Y" in fbzlscbz, area "31" shows both words and other
  // areas only the upload.
  if (flags.area31) {
    if (reviewOpen) operations.emplace_back(kOpUploadAttachments);
    if (stored) operations.emplace_back(kOpViewAttachments);
    return;
  }
  if (rtl::JsonStringMember(row, "fbzlscbz") == "Y" || !reviewOpen) {
    if (stored) operations.emplace_back(kOpViewAttachments);
    return;
  }
  operations.emplace_back(kOpUploadAttachments);
}

}  // namespace

int32_t RefundReviewState(const nlohmann::json& row) { return IntegerIn(row, "hyzt", -1, 3, -1); }
int32_t RefundState(const nlohmann::json& row) { return IntegerIn(row, "tfzt", -1, 2, -1); }
int32_t RefundRowKind(const nlohmann::json& row) { return IntegerIn(row, "tflx", 0, 5, 0); }

std::vector<std::string> RefundRowOperations(const nlohmann::json& row, const RefundOperationFlags& flags) {
  std::vector<std::string> operations{kOpView};
  if (!row.is_object()) return operations;
  // State 3 ends the choice early: no upload, correction or print is offered any more.
  if (RefundReviewState(row) == 3) {
    if (!rtl::JsonStringMember(row, "fbzl").empty()) operations.emplace_back(kOpViewAttachments);
    operations.emplace_back(kOpDownloadNotice);
    return operations;
  }
  if (AttachmentsApply(row, flags)) AddAttachmentOperations(row, flags, operations);
  if (RefundState(row) != 1) operations.emplace_back(kOpCorrect);
  // As the view sets at most one area flag, a row never has more than four operations. In area
  // "22", kind 1 with an open review, usable attachments not yet marked "Y" and refund state 0
  // gives view, upload, correct and print.
  if (flags.area22 && RefundRowKind(row) == 1) operations.emplace_back(kOpPrint);
  return operations;
}

}  // namespace velquor
