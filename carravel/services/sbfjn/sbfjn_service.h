#pragma once
// TSbfjnService: the fee-payment service. The deposit-account reports are in sbfjn_account_reports.cpp,
// the voucher, payment and agency-account queries in sbfjn_queries.cpp, unlocking arrears in
// sbfjn_unlocking.cpp, the refund-account correction in sbfjn_refund_account.cpp.
// Every body goes to the gateway in the local code page and is answered through the task's automatic
// response.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/core/sb_base_obj.h"
#include "common/intf/request_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TSbfjnService : public TSBBaseObj<common::ISbfjnService> {
public:
  TSbfjnService();
  ~TSbfjnService() override;
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool synCxnsrckzhbgxx(const std::string& djxh, nlohmann::json& records, bool onlyValid,
                        host::IProgressView* progress, int32_t step) override;
  void NewShbxfjfrCkzhzhjbxxForm(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form) override;
  void NewDJNsrckzhzhxxVO(rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record) override;
  bool synBcnsrckzhzhbgxx(const std::string& djxh, const std::string& lcslid, const std::string& zgswskfjDm,
                          common::IShbxfjfrCkzhzhjbxxForm* form, common::IDJNsrckzhzhxxVO* record, int32_t kind,
                          host::IProgressView* progress) override;
  void NewJfpzyxxCxjgItem(rtl::ComPtr<common::IJfpzyxxCxjgItem>& item) override;
  void NewJfpzyxxCxjgItems(rtl::ComPtr<common::IJfpzyxxCxjgItems>& items) override;
  bool synYhdjfpzyxxCx(const std::string& kjrqq, const std::string& kjrqz,
                       rtl::ComPtr<common::IJfpzyxxCxjgItems>& items, host::IProgressView* progress) override;
  bool synYzkkztCx(const std::string& djxh, const nlohmann::json& yzpzxhList, nlohmann::json& result,
                   host::IProgressView* progress, int32_t span) override;
  bool synDzsphmCx(const std::string& djxh, const nlohmann::json& yzpzxhList, nlohmann::json& result,
                   host::IProgressView* progress, int32_t step) override;
  bool synSdqfxxJs(const std::string& djxh, const std::string& dzsphm, const std::string& skssswjgDm,
                   std::string& reCode, std::string& reMsg, std::string& kkztDm, host::IProgressView* progress,
                   int32_t step) override;
  bool synSdqfxxJs_multi(const std::string& djxh, const nlohmann::json& slips, nlohmann::json& result) override;
  bool synJfmxCx(const std::string& djxh, const std::string& fkssqq, const std::string& fkssqz,
                 const std::string& jfrqq, const std::string& jfrqz, const nlohmann::json& jflxDmlb,
                 nlohmann::json& result, host::IProgressView* progress, int32_t step) override;
  bool synSaveGzTfzh(const nlohmann::json& account, host::IProgressView* progress, int32_t step) override;
  bool synQfCxByYzpzxh(const nlohmann::json& yzpzxhList, const nlohmann::json& zgswskfjdmList, std::string& reply,
                       const std::string& isbhykpwjk, const std::string& sfjsznj) override;
  bool synZynjgjzhxxCx(const nlohmann::json& agencies, nlohmann::json& result) override;

private:
  // "[TSbfjnService." + operation + "]异常：".
  static std::string Tag(const std::string& operation);
  // The request after its post of the body text (answered later), or null with the transport's error
  // text set as the service's.
  rtl::ComPtr<common::TRequest> Post(const std::string& taskId, const std::string& serialNo, const std::string& body,
                                     host::IProgressView* progress, int32_t step);
  // Post of a JSON object body; "yblsh" is added.
  rtl::ComPtr<common::TRequest> PostObject(const std::string& taskId, const nlohmann::json& body,
                                           host::IProgressView* progress, int32_t step);
  // The body of the voucher tasks: "yblsh", "djxh" and "data" (the message's local-code-page bytes,
  // Base64-coded) in this order.
  static std::string VoucherBody(const std::string& serialNo, const std::string& djxh, const std::string& message);
  // The cached account of the agency pair ("swjgDm", "sbjbjgDm"), or null.
  const nlohmann::json* CachedAgencyAccount(const nlohmann::json& agency) const;
  // The unlock answer of a "0118" reply: the three texts, reMsg translated when reCode is not "000".
  bool Parse10305Response(const std::string& data, std::string& reCode, std::string& reMsg, std::string& kkztDm);

  // Agency accounts already answered, kept while the service lives; absent until the first query.
  std::unique_ptr<nlohmann::json> agencyCache_;
};

extern const host::ServiceClassRef kSbfjnServiceClass;

}  // namespace carravel
