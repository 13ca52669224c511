#pragma once
// A scriptable stand-in for the payment manager (scenario member "paymentMgr"). Every operation answers
// from its script (scripted_operations.h); out and var values by parameter name ("arrears", "agreements",
// "rows", "result", "value", "taskId", "token"). Every call is recorded. An agreement debit answers with
// the scripted "rows", or with the rows it was given, each with the members of the scripted "eachRow"
// written in ({"jkzt": 3}: whatever is debited is paid). A debit the script processes is kept
// (paid_arrears.h): its rows become payment records and the paid ones leave the arrears that
// LoadQfxxList answers later.

#include <memory>

#include "host/payment_mgr_intf.h"
#include "host/scripted/paid_arrears.h"
#include "host/scripted/payment_records.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPaymentMgr : public rtl::InterfacedObject<IPaymentMgr> {
public:
  explicit ScriptedPaymentMgr(std::shared_ptr<CallJournal> journal) : script_("IPaymentMgr", journal) {}
  ScriptedOperations& Script() { return script_; }
  // The payment records the stand-in keeps (SaveJfjl adds to them).
  PaymentRecords& Jfjl() { return jfjl_; }
  // The scripted arrears narrowed by the query condition (payment_arrears.cpp).
  static nlohmann::json ArrearsMatching(nlohmann::json arrears, const nlohmann::json& condition);

  void GetErrorText(std::string& text) override;
  bool LoadQfxxList(nlohmann::json& arrears, IProgressView* progress, int32_t amount,
                    const nlohmann::json* condition) override;
  bool LoadSfxyList(nlohmann::json& agreements, IProgressView* progress, int32_t amount) override;
  int32_t PayBySfxy(nlohmann::json& rows, const nlohmann::json& agreement, IProgressView* progress,
                    int32_t amount) override;
  int32_t IssueYhdjkpz(nlohmann::json& rows, const nlohmann::json& depositAccount, void* reserved,
                       int32_t reserved2) override;
  bool SaveYlzfResult(const std::string& yzpzxh, int32_t state, const std::string& dzsphm) override;
  bool QueryJkzt(const std::string& yzpzxh, nlohmann::json& result, void* reserved, int32_t reserved2) override;
  bool StartJkztCx(const std::string& yzpzxh, std::string& taskId) override;
  int32_t PollJkztCx(const std::string& taskId, nlohmann::json& result) override;
  int32_t CountYhdjkpz(const nlohmann::json& condition) override;
  bool LoadYhdjkpzPage(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) override;
  bool GetYhdjkpzMx(const std::string& dzsphm, nlohmann::json& rows) override;
  // The voucher store's writes (payment_voucher_store.cpp).
  bool VoidYhdjkpz(const std::string& djxh, const nlohmann::json& line, IProgressView* progress,
                   int32_t amount) override;
  bool ListYhdjkpzByJkzt(int32_t kind, const nlohmann::json& states, nlohmann::json& rows) override;
  bool SetYhdjkpzKkzt(const std::string& dzsphm, const std::string& text, int32_t state) override;
  bool SaveJfmx(const nlohmann::json& records, const std::string& fkssqq, const std::string& fkssqz) override;
  bool GetJfcs(const std::string& djxh, const std::string& swjgDm, const std::string& csDm, std::string& value,
               int32_t reserved1, int32_t reserved2) override;
  bool StartArrearsQuery(std::string& token) override;
  int32_t PollArrearsQuery(const std::string& token) override;
  int32_t GetArrearsCount() override;
  // Out "serial" and "value" (payment_parameter.cpp).
  bool RequestParameter(const std::string& djxh, const std::string& swjgDm, const std::string& csDm,
                        std::string& serial) override;
  int32_t FetchParameter(const std::string& serial, std::string& value) override;
  // The stored payment records, answered by the stand-in unless scripted; a scripted ExportJfjl that
  // succeeds still writes the .xls (payment_record_answers.cpp).
  int32_t CountJfjl(const nlohmann::json& condition) override;
  bool QueryJfjl(const nlohmann::json& condition, nlohmann::json& records, int32_t page, int32_t size) override;
  bool SaveJfjl(const nlohmann::json& records, const std::string& fkssqq, const std::string& fkssqz,
                const std::string& jfrqq, const std::string& jfrqz) override;
  bool ExportJfjl(const nlohmann::json& records, const std::string& fileName, IProgressView* progress,
                  int32_t amount) override;
  bool QueryJfjlByJkzt(int32_t channel, const nlohmann::json& states, nlohmann::json& records) override;
  bool UpdateJkzt(int32_t state, const std::string& dzsphm, const std::string& zsjgDm) override;
  bool SetJkzt(const std::string& dzsphm, const std::string& message, int32_t state) override;

private:
  int32_t AnswerRows(const std::string& operation, nlohmann::json arguments, nlohmann::json& rows);

  ScriptedOperations script_;
  PaymentRecords jfjl_;
  PaidArrears paidArrears_;
};

}  // namespace host
