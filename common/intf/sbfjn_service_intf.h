#pragma once
// The fee-payment service: the company's deposit-account reports and their query, and the payment
// queries and actions of the payment, deposit-account and refund views (bank-side vouchers, deduction
// states, e-tax-slip numbers, unlocking arrears, payment details, the refund account of a refund
// application, arrears by voucher, the accounts of social-insurance agencies). Each gateway operation is
// one task and answers true on success; a failure leaves its text for GetErrorMsg. The data objects are
// in sbfjn_records_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_intf.h"
#include "common/intf/sbfjn_records_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct ISbfjnService : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E4D9F325-3FAA-400D-9BFC-D33B036673B5}");

  // 1, 2: GetErrorMsg (the views' GetErrorText), SetErrorMsg (IBaseIntf).

  // The deposit-account report of the company ("0107"), one JSON object per account; with onlyValid
  // only accounts valid today.
  virtual bool synCxnsrckzhbgxx(const std::string& djxh, nlohmann::json& records, bool onlyValid,
                                host::IProgressView* progress, int32_t step) = 0;  // 3
  // (The views' CreateCkzhzhjbxxForm.)
  virtual void NewShbxfjfrCkzhzhjbxxForm(rtl::ComPtr<IShbxfjfrCkzhzhjbxxForm>& form) = 0;  // 4
  // (The views' CreateNsrckzhzhxxVO.)
  virtual void NewDJNsrckzhzhxxVO(rtl::ComPtr<IDJNsrckzhzhxxVO>& record) = 0;  // 5
  // Reports one account ("0114"): kind 0 added, 1 changed, 2 removed (another kind sends no account).
  // Needs a progress object.
  virtual bool synBcnsrckzhzhbgxx(const std::string& djxh, const std::string& lcslid, const std::string& zgswskfjDm,
                                  IShbxfjfrCkzhzhjbxxForm* form, IDJNsrckzhzhxxVO* record, int32_t kind,
                                  host::IProgressView* progress) = 0;  // 6
  virtual void NewJfpzyxxCxjgItem(rtl::ComPtr<IJfpzyxxCxjgItem>& item) = 0;     // 7
  virtual void NewJfpzyxxCxjgItems(rtl::ComPtr<IJfpzyxxCxjgItems>& items) = 0;  // 8
  // Bank-side payment vouchers issued between the dates ("0115"); the caller's list is emptied and
  // filled, or a new one handed out when it passed none.
  virtual bool synYhdjfpzyxxCx(const std::string& kjrqq, const std::string& kjrqz, rtl::ComPtr<IJfpzyxxCxjgItems>& items,
                               host::IProgressView* progress) = 0;  // 9
  // The deduction state of assessed items by voucher number ("0116").
  virtual bool synYzkkztCx(const std::string& djxh, const nlohmann::json& yzpzxhList, nlohmann::json& result,
                           host::IProgressView* progress, int32_t span) = 0;  // 10
  // The e-tax-slip numbers of vouchers ("0117").
  virtual bool synDzsphmCx(const std::string& djxh, const nlohmann::json& yzpzxhList, nlohmann::json& result,
                           host::IProgressView* progress, int32_t step) = 0;  // 11
  // Unlocks one locked arrears item ("0118"); a refusal is true with reCode other than "000".
  virtual bool synSdqfxxJs(const std::string& djxh, const std::string& dzsphm, const std::string& skssswjgDm,
                           std::string& reCode, std::string& reMsg, std::string& kkztDm, host::IProgressView* progress,
                           int32_t step) = 0;  // 12
  // Unlocks each slip ({"skssswjgDm", "dzsphm"}) and waits for the answers: one {"reCode", "reMsg",
  // "kkztDm", "dzsphm"} per slip answered in time.
  virtual bool synSdqfxxJs_multi(const std::string& djxh, const nlohmann::json& slips, nlohmann::json& result) = 0;  // 13
  // Payment details ("0148").
  virtual bool synJfmxCx(const std::string& djxh, const std::string& fkssqq, const std::string& fkssqz,
                         const std::string& jfrqq, const std::string& jfrqz, const nlohmann::json& jflxDmlb,
                         nlohmann::json& result, host::IProgressView* progress, int32_t step) = 0;  // 14
  // Corrects the refund account of a refund application ("0269"); on success the error text is
  // "退费账户更正成功", which the views show.
  virtual bool synSaveGzTfzh(const nlohmann::json& account, host::IProgressView* progress, int32_t step) = 0;  // 15
  // Arrears by voucher number ("0295"): the reply's data as text.
  virtual bool synQfCxByYzpzxh(const nlohmann::json& yzpzxhList, const nlohmann::json& zgswskfjdmList, std::string& reply,
                               const std::string& isbhykpwjk, const std::string& sfjsznj) = 0;  // 16
  // The accounts of social-insurance agencies ({"sbjbjgDm", "swjgDm"}) ("0312"); agencies already
  // answered come from the service's cache.
  virtual bool synZynjgjzhxxCx(const nlohmann::json& agencies, nlohmann::json& result) = 0;  // 17
};

}  // namespace common
