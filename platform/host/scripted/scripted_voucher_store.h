#pragma once
// A working stand-in of the payment manager's voucher store, seeded from the scenario member
// "voucherStore": {"counter": "41", "records": [voucher, ...], "lines": [paid fee line, ...],
// "SaveDzjfpzPdf": [{}, {"result": false, "error": "..."}]}. A query answers the paid fee lines whose
// period ("skssqq" to "skssqz") lies within the query's, in their order (a scripted "QueryDzjfpz" answers
// from its script instead). The store keeps the printed vouchers as print records (ids from 1, "dysj"
// the day of the last print on the rtl clock) and the counter, which each kept voucher advances to the
// counter in its number. A save, reprint or count that the scenario scripts answers as scripted first
// (a refusal keeps nothing).
// Every call is recorded under "IPaymentMgr".

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/payment_voucher_store_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedVoucherStore : public rtl::InterfacedObject<IPaymentVoucherStore> {
public:
  explicit ScriptedVoucherStore(std::shared_ptr<CallJournal> journal) : script_("IPaymentMgr", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // The kept print records, each with its "list".
  const nlohmann::json& Records() const { return records_; }
  const std::string& Counter() const { return counter_; }

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool QueryDzjfpz(const nlohmann::json& query, nlohmann::json& lines) override;
  bool GetDzjfpzCounter(std::string& seed) override;
  bool SaveDzjfpzPdf(const std::string& djxh, const nlohmann::json& voucher, IProgressView* progress,
                     int32_t step) override;
  bool SaveDzjfpzPreview(const nlohmann::json& voucher) override;
  bool SaveDzjfpzReprint(int64_t id) override;
  int32_t CountDzjfpzDyjl(const nlohmann::json& query) override;
  bool QueryDzjfpzDyjl(const nlohmann::json& query, nlohmann::json& records, int32_t page,
                       int32_t pageSize) override;
  bool GetDzjfpzDyjlLines(int64_t id, nlohmann::json& lines) override;

private:
  // Answers from the script when it has steps for the operation (a refusal keeps its error), else records
  // the call and answers true.
  bool Allowed(const std::string& operation, nlohmann::json arguments);
  void Keep(const nlohmann::json& voucher);
  nlohmann::json* FindRecord(int64_t id);
  nlohmann::json Matching(const nlohmann::json& query) const;
  nlohmann::json PaidLinesOf(const nlohmann::json& query) const;

  ScriptedOperations script_;
  std::string counter_ = "0";
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json paidLines_ = nlohmann::json::array();
};

}  // namespace host
