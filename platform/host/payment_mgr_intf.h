#pragma once
// The payment manager, an outside component: arrears, agreements, payment by agreement, bank-side vouchers
// and payment states. Conventions in hdsb_mgr_intf.h. The start-up progress names GetErrorText
// GetErrorMsg.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IPaymentMgr : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C3000B2F-AB33-4F69-9F4E-77575669F8B1}");

  virtual void GetErrorText(std::string& text) = 0;
  // condition: a JSON object, or null for none.
  virtual bool LoadQfxxList(nlohmann::json& arrears, IProgressView* progress, int32_t amount,
                            const nlohmann::json* condition) = 0;
  virtual bool LoadSfxyList(nlohmann::json& agreements, IProgressView* progress, int32_t amount) = 0;
  // 0 processed (rows then hold "jkzt" and "kkfhmc"), 1 time-out, -1 failure.
  virtual int32_t PayBySfxy(nlohmann::json& rows, const nlohmann::json& agreement, IProgressView* progress,
                            int32_t amount) = 0;
  // 0 when vouchers were issued (rows then hold "dyzt", "dzsphm" and the voucher fields).
  virtual int32_t IssueYhdjkpz(nlohmann::json& rows, const nlohmann::json& depositAccount, void* reserved,
                               int32_t reserved2) = 0;
  virtual bool SaveYlzfResult(const std::string& yzpzxh, int32_t state, const std::string& dzsphm) = 0;
  virtual bool QueryJkzt(const std::string& yzpzxh, nlohmann::json& result, void* reserved, int32_t reserved2) = 0;
  virtual bool StartJkztCx(const std::string& yzpzxh, std::string& taskId) = 0;
  // 0 done, -1 failed, else running.
  virtual int32_t PollJkztCx(const std::string& taskId, nlohmann::json& result) = 0;
  // Bank-side vouchers.
  virtual int32_t CountYhdjkpz(const nlohmann::json& condition) = 0;
  virtual bool LoadYhdjkpzPage(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) = 0;
  virtual bool GetYhdjkpzMx(const std::string& dzsphm, nlohmann::json& rows) = 0;
  // Voids one voucher line (its "yzpzxh" at its "zsjgDm") with the tax authority.
  virtual bool VoidYhdjkpz(const std::string& djxh, const nlohmann::json& line, IProgressView* progress,
                           int32_t amount) = 0;
  // The vouchers of the kind whose payment state is one of states; each carries "skssswjgDm" and "dzsphm".
  virtual bool ListYhdjkpzByJkzt(int32_t kind, const nlohmann::json& states, nlohmann::json& rows) = 0;
  // Stores a voucher's payment state with the bank's answer text.
  virtual bool SetYhdjkpzKkzt(const std::string& dzsphm, const std::string& text, int32_t state) = 0;
  // Stores the fetched payment records of the fee period.
  virtual bool SaveJfmx(const nlohmann::json& records, const std::string& fkssqq, const std::string& fkssqz) = 0;
  virtual bool GetJfcs(const std::string& djxh, const std::string& swjgDm, const std::string& csDm,
                       std::string& value, int32_t reserved1, int32_t reserved2) = 0;
  // The start-up progress: the arrears query's start fills a token for its polls.
  virtual bool StartArrearsQuery(std::string& token) = 0;
  virtual int32_t PollArrearsQuery(const std::string& token) = 0;
  // The number of unpaid fee items of the current company (the logout's reminder).
  virtual int32_t GetArrearsCount() = 0;
  // A company parameter (csDm) asked of the gateway: the serial that FetchParameter polls.
  virtual bool RequestParameter(const std::string& djxh, const std::string& swjgDm, const std::string& csDm,
                                std::string& serial) = 0;
  // 0 delivered (value set), -1 failed (GetErrorText says why), else still pending.
  virtual int32_t FetchParameter(const std::string& serial, std::string& value) = 0;
  // The stored payment records (one per levy voucher detail). condition: {"skssqq", "skssqz", "jfrqq",
  // "jfrqz"}, each optional; page from 1, page and size -1, -1 for all; records into an array.
  virtual int32_t CountJfjl(const nlohmann::json& condition) = 0;
  virtual bool QueryJfjl(const nlohmann::json& condition, nlohmann::json& records, int32_t page, int32_t size) = 0;
  virtual bool SaveJfjl(const nlohmann::json& records, const std::string& fkssqq, const std::string& fkssqz,
                        const std::string& jfrqq, const std::string& jfrqz) = 0;
  // Writes the records into a new .xls; never replaces a file.
  virtual bool ExportJfjl(const nlohmann::json& records, const std::string& fileName, IProgressView* progress,
                          int32_t amount) = 0;
  // The records of the payment channel ("jkfs") whose state ("jkzt") is one of states.
  virtual bool QueryJfjlByJkzt(int32_t channel, const nlohmann::json& states, nlohmann::json& records) = 0;
  virtual bool UpdateJkzt(int32_t state, const std::string& dzsphm, const std::string& zsjgDm) = 0;
  // Sets the state of the record with that e-tax-slip number and keeps the message with it.
  virtual bool SetJkzt(const std::string& dzsphm, const std::string& message, int32_t state) = 0;
};

}  // namespace host
