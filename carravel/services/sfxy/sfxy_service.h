#pragma once
// TSfxyServiceImpl: the tripartite agreements. Each operation but the flag update runs on one of two back
// ends, fixed when the object is made from the regional option "EnableHxzgSfxy": the core
// tax-administration system (one task "0126" carrying an operation kind) or the collection subsystem (a task
// per operation); both in sfxy_back_ends.cpp.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/core/sb_base_obj.h"
#include "common/intf/sfxy_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TaxMlReply;
struct SfxyOperation;

class TSfxyServiceImpl : public TSBBaseObj<common::ISfxyServiceIntf> {
public:
  TSfxyServiceImpl();
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool GetSfxyLb(const std::string& djxh, nlohmann::json& list, host::IProgressView* progress,
                 int32_t span) override;
  bool synProduceSfxy(const std::string& djxh, const std::string& skssswjgDm, std::string& sfxyh,
                      host::IProgressView* progress, int32_t span) override;
  bool synSaveSfxyxx(const std::string& djxh, const nlohmann::json& agreement, std::string& sfxydjuuid,
                     host::IProgressView* progress, int32_t span) override;
  bool synUpdateSfxyxx(const std::string& djxh, const nlohmann::json& agreement, std::string& message,
                       host::IProgressView* progress, int32_t span) override;
  bool synCheckSfxy(const std::string& djxh, const nlohmann::json& agreement, std::string& recode,
                    std::string& message, host::IProgressView* progress, int32_t span) override;
  bool synRevokeSfxy(const std::string& djxh, const nlohmann::json& agreement, std::string& recode,
                     std::string& message, host::IProgressView* progress, int32_t span) override;
  bool synDeleteSfxy(const std::string& djxh, const std::string& zfrDm, const std::string& sfxydjuuid,
                     std::string& message, host::IProgressView* progress, int32_t span) override;
  bool synGxXgsfxynjbz(const std::string& djxh, const std::string& sfxydjuuid, const std::string& yzbz,
                       std::string& reply) override;

private:
  // Core back end: the message (made by makeData, Base64) goes out under the operation's kind; read
  // takes the reply's TaxML.
  bool Hxzg(const SfxyOperation& operation, const std::string& djxh, const std::function<std::string()>& makeData,
            host::IProgressView* progress, int32_t span, const std::function<void(const TaxMlReply&)>& read);
  // Task "0126" for every core operation; reply := the reply data (Base64 of the TaxML reply).
  bool doHxzgSfxyQq(const std::string& djxh, const std::string& czlx, const std::string& data, std::string& reply,
                    host::IProgressView* progress, int32_t step);
  // Collection subsystem: the operation's own task with "yblsh" and then members (as makeMembers gives
  // them, in order); read takes the reply data.
  bool Zszxt(const SfxyOperation& operation, const std::function<nlohmann::ordered_json()>& makeMembers,
             host::IProgressView* progress, int32_t span, const std::function<void(const std::string& data)>& read);
  // The XML answer of an agreement message on the collection subsystem.
  bool ZszxtAgreement(const SfxyOperation& operation, const std::string& djxh, const nlohmann::json& agreement,
                      host::IProgressView* progress, int32_t span, const std::function<void(const TaxMlReply&)>& read);

  // An operation that carries the agreement message, on the object's back end.
  bool AgreementCall(const SfxyOperation& operation, const std::string& djxh, const nlohmann::json& agreement,
                     host::IProgressView* progress, int32_t span, const std::function<void(const TaxMlReply&)>& read);
  // check and revoke: answered with "recode" and "returnmessage".
  bool CodeCall(const SfxyOperation& operation, const char* successCode, const std::string& djxh,
                const nlohmann::json& agreement, std::string& recode, std::string& message,
                host::IProgressView* progress, int32_t span);
  // check and revoke: a recode other than success gets the code-message service's text for module.
  static void ReadCodeAndMessage(const TaxMlReply& reply, const char* successCode, const std::string& module,
                                 std::string& recode, std::string& message);

  bool hxzg_ = false;  // the core back end
};

extern const host::ServiceClassRef kSfxyServiceImplClass;

}  // namespace carravel
