#pragma once
// The operations a refund application row offers, in the order of its operation cells, and how its
// states read: the store gives integers; anything else (a text, a value out of range, none) reads as -1,
// which shows an empty cell.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

inline constexpr char kOpView[] = "查看";
inline constexpr char kOpViewAttachments[] = "查看附报资料";
inline constexpr char kOpUploadAttachments[] = "上传附报资料";
inline constexpr char kOpDownloadNotice[] = "下载通知书";  // shown grey, does nothing
inline constexpr char kOpCorrect[] = "更正";
inline constexpr char kOpPrint[] = "打印";

struct RefundOperationFlags {
  bool area31 = false;
  bool area22 = false;
  bool refundAttachments = false;  // the configuration offers attachments for refunds
  bool offsetAttachments = false;  // ... for offsets
};

int32_t RefundReviewState(const nlohmann::json& row);  // hyzt, -1..3
int32_t RefundState(const nlohmann::json& row);        // tfzt, -1..2
int32_t RefundRowKind(const nlohmann::json& row);      // tflx, 0 when none

std::vector<std::string> RefundRowOperations(const nlohmann::json& row, const RefundOperationFlags& flags);

}  // namespace velquor
