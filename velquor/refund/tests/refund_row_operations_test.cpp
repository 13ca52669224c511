/*
 * Checks two lookups behind the refund list: which operations a row offers and which view mode a
 * function code selects. RefundRowOperations combines the row's JSON fields with the flags of the
 * area and its attachment switches, and returns captions in a fixed order. RefundViewModeOf maps a
 * function code to the type, captions and sizes of the view. Both tests run through a table, and
 * the case's name or code is printed on a mismatch.
 */
#include "velquor/refund/refund_row_operations.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "velquor/core/refund_view_mode.h"

namespace velquor {
namespace {

using Ops = std::vector<std::string>;

// The row is kept as JSON text so that a case can leave keys out or give a state the wrong type.
struct RefundOperationCase {
  const char* name;
  RefundOperationFlags flags;
  const char* row;
  Ops operations;
};

constexpr RefundOperationFlags kNoAttachments{};
// The initialisers go by position: area 31, area 22, refund attachments, offset attachments. All
// are bool, so reordering the members of RefundOperationFlags would still compile and quietly
// change the cases.
constexpr RefundOperationFlags kRefundAttachments{false, false, true, false};
constexpr RefundOperationFlags kArea31{true, false, true, true};
constexpr RefundOperationFlags kArea22{false, true, false, false};

TEST(RefundRowOperationsTest, OperationsFollowAreaReviewRefundAndAttachmentFlags) {
  // 查看 comes first in every case. hyzt 3 brings 下载通知书 and takes 更正 away, as does tfzt 1 without
  // the notice. Viewing attachments needs a filled fbzl and isProce "Y" in either case. A pending
  // row already marked fbzlscbz "Y" can upload again in area 31 but not with kRefundAttachments. A
  // state given as text, such as "3", does not count as refused, so correction and print stay.
  const RefundOperationCase cases[] = {
      {"refused with attachments", kArea31, R"({"hyzt": 3, "tfzt": 0, "tflx": 1, "fbzl": "e30=", "isProce": "Y"})",
       {"查看", "查看附报资料", "下载通知书"}},
      {"refused without attachments in area 22", kArea22, R"({"hyzt": 3, "tflx": 1})", {"查看", "下载通知书"}},
      {"refunded offers no correction", kNoAttachments, R"({"hyzt": 1, "tfzt": 1, "tflx": 1})", {"查看"}},
      {"pending", kNoAttachments, R"({"hyzt": 0, "tfzt": 0, "tflx": 1})", {"查看", "更正"}},
      {"print in area 22 for kind 1", kArea22, R"({"hyzt": 1, "tfzt": 0, "tflx": 1})", {"查看", "更正", "打印"}},
      {"no print for kind 3", kArea22, R"({"hyzt": 1, "tfzt": 0, "tflx": 3})", {"查看", "更正"}},
      {"area 31 offers upload and view", kArea31,
       R"({"hyzt": 0, "tflx": 3, "fbzl": "e30=", "isProce": "y", "fbzlscbz": "Y"})",
       {"查看", "上传附报资料", "查看附报资料", "更正"}},
      {"area 31 reviewed: view only", kArea31, R"({"hyzt": 1, "tflx": 4, "fbzl": "e30=", "isProce": "Y"})",
       {"查看", "查看附报资料", "更正"}},
      {"uploaded elsewhere never uploads again", kRefundAttachments,
       R"({"hyzt": 0, "tflx": 1, "fbzl": "e30=", "isProce": "Y", "fbzlscbz": "Y"})",
       {"查看", "查看附报资料", "更正"}},
      {"not uploaded yet", kRefundAttachments, R"({"hyzt": -1, "tflx": 5, "isProce": "Y"})",
       {"查看", "上传附报资料", "更正"}},
      {"reviewed, nothing stored", kRefundAttachments, R"({"hyzt": 2, "tfzt": 2, "tflx": 1, "isProce": "Y"})",
       {"查看", "更正"}},
      {"no workflow: no attachments", kRefundAttachments, R"({"hyzt": 0, "tflx": 1, "isProce": "N"})",
       {"查看", "更正"}},
      {"offset needs the offset flag", kRefundAttachments, R"({"hyzt": 0, "tflx": 4, "isProce": "Y"})",
       {"查看", "更正"}},
      {"switch off: attachments never offered", kNoAttachments,
       R"({"hyzt": 0, "tflx": 1, "isProce": "Y", "fbzl": "e30="})", {"查看", "更正"}},
      {"states as text read as none", kArea22, R"({"hyzt": "3", "tfzt": "1", "tflx": 1})", {"查看", "更正", "打印"}},
      {"states out of range read as none", kArea22, R"({"hyzt": 7, "tfzt": 9, "tflx": 1})", {"查看", "更正", "打印"}},
      {"keys missing", kArea31, R"({})", {"查看", "更正"}},
  };
  for (const RefundOperationCase& entry : cases) {
    // The whole list is compared, so the order of the operations counts as well as their presence.
    EXPECT_EQ(RefundRowOperations(rtl::ParseJson(entry.row), entry.flags), entry.operations) << entry.name;
  }
}

struct RefundModeCase {
  const char* code;
  const char* jfrlxDm;
  int32_t tflx;
  const char* caption;
  bool wayFilter;
  int32_t headHeight;
  int32_t kindWidth;
};

TEST(RefundViewModeTest, TheFunctionCodeInAnyCaseFixesTheMode) {
  // Codes ending in 00 and 01 differ only in jfrlxDm, "3" against "4". The one ending in 02 alone
  // has the way filter, with a taller head (165 instead of 126) and a kind column of 140. An
  // unknown code and an empty one share the same defaults: no jfrlxDm and tflx 0.
  const RefundModeCase cases[] = {
      {"M7300-01-13-03-00", "3", 1, "新增退费申请", false, 126, 0},
      {"m7300-01-13-03-01", "4", 1, "新增退费申请", false, 126, 0},
      {"M7300-01-13-03-02", "3", 3, "新增申请", true, 165, 140},
      {"m7300-01-13-03-03", "3", 5, "新增申请", false, 126, 0},
      {"M7300-01-13-03-04", "", 0, "新增退费申请", false, 126, 0},
      {"", "", 0, "新增退费申请", false, 126, 0},
  };
  for (const RefundModeCase& entry : cases) {
    const RefundViewMode mode = RefundViewModeOf(entry.code);
    EXPECT_EQ(mode.jfrlxDm, entry.jfrlxDm) << entry.code;
    EXPECT_EQ(mode.tflx, entry.tflx) << entry.code;
    EXPECT_EQ(mode.newCaption, entry.caption) << entry.code;
    EXPECT_EQ(mode.wayFilter, entry.wayFilter) << entry.code;
    EXPECT_EQ(mode.headHeight, entry.headHeight) << entry.code;
    EXPECT_EQ(mode.kindColumnWidth, entry.kindWidth) << entry.code;
  }
}

}  // namespace
}  // namespace velquor
