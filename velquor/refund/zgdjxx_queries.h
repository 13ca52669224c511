#pragma once
// The over-payment and tax-receipt queries of the employee over-payment selection, through the refund
// service. Each fetch submits and then polls (refund_wait_loop.h) under the caller's wait hint. The tax-receipt and payment-kind
// queries serve the new-application form as well. Rows are JSON objects with pinyin keys; outcomes are
// -1 failed (the error text is set), 0 finished, 1 the user declined to wait longer.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace common {
class TWaitHint;
}

namespace velquor {

inline constexpr int32_t kQueryFailed = -1;
inline constexpr int32_t kQueryFinished = 0;
inline constexpr int32_t kQueryDeclined = 1;
// The wait hint while a query runs.
inline constexpr char kQueryingHint[] = "正在查询";

// Function codes of the tax-receipt query whose voucher kinds are submitted once per call.
inline constexpr char kSelectionReceiptFunction[] = "SBF00001A0700061";
inline constexpr char kReceiptRefundFunction[] = "SBF00001A0700059";

// Row kinds ("nType") of the selection.
inline constexpr int32_t kRowUnmatched = 10;
inline constexpr int32_t kRowMatchedWay1 = 11;
inline constexpr int32_t kRowLateFeeWay1 = 12;
inline constexpr int32_t kRowMatchedOtherWay = 13;
inline constexpr int32_t kRowLateFeeOtherWay = 14;

// What the selection dialog keeps between its queries.
struct ZgdjxxSelection {
  nlohmann::json lastQuery = nlohmann::json::object();
  nlohmann::json loadedRows = nlohmann::json::array();
  std::string wayCode;
  std::string dwbh;
};

struct TaxReceiptQuery {
  nlohmann::json taxOffices = nlohmann::json::array();    // office codes
  nlohmann::json voucherKinds = nlohmann::json::array();  // {"pzzl_dm", "sylx_dm"}
  std::string xtgnDm;
  std::string skssqq;
  std::string skssqz;
  std::string sbjbjgDm;
  std::string dwbh;
  std::string waitText;
};

// Receipts grouped by "yzpzxh" + "_" + "hzmxxh", in order of first appearance.
struct ReceiptGroups {
  std::vector<std::string> keys;
  std::map<std::string, std::vector<nlohmann::json>> groups;
};

namespace select_zgdjxx {

// Replaces the loaded rows by the over-payments of the last query (skipping "hyzt" "00" and "01") and
// gives their earliest start and latest end.
int32_t QueryOverpayments(common::TWaitHint& hint, ZgdjxxSelection& selection, std::string& error,
                          std::string& earliestStart, std::string& latestEnd);

// Appends the taken receipts to receipts.
int32_t QueryTaxReceipts(common::TWaitHint& hint, const TaxReceiptQuery& query, nlohmann::json& receipts,
                         std::string& error);

ReceiptGroups GroupReceipts(const nlohmann::json& receipts);

// Sets each loaded row's kind and receipt and appends late-fee rows; true when the late-fee query failed
// (error is then its text).
bool MatchTaxReceipts(common::TWaitHint& hint, ZgdjxxSelection& selection, const nlohmann::json& receipts,
                      std::string& error);

// -1, 0, or the last poll value when the user declined to wait.
int32_t QueryLateFees(common::TWaitHint& hint, const nlohmann::json& rows, const std::string& dwbh,
                      nlohmann::json& lateFees, std::string& error);

// Gives each row with a voucher value its "jhsx" from the answers.
int32_t QueryPaymentKinds(common::TWaitHint& hint, nlohmann::json& rows, const std::string& voucherKey,
                          const std::string& detailKey, std::string& error);

}  // namespace select_zgdjxx
}  // namespace velquor
