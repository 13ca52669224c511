/*
 * Declares one object through which callers reach the refund operations, in two styles. A blocking
 * operation returns bool and fills its outputs before it returns. A split operation first returns
 * bool with a serial number and later, given that number, an int32_t and the result. The private
 * helpers carry both styles: Send and Fetch serve the split ones, and SyncJson the blocking ones
 * with JSON replies. No data members are declared, so callers must keep the serial numbers
 * themselves.
 */
#pragma once
// TTfglServiceImpl: the refund service. The application message is written in tfgl_application.cpp, the
// payment-record, fee-basis and late-fee messages in tfgl_messages.cpp, the other operations here.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/core/sb_base_obj.h"
#include "carravel/transport/business_call.h"
#include "common/intf/tfgl_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

// The operations override the service interface, so a changed signature has to be changed there as
// well; the override keywords turn a mismatch into a compile error.
class TTfglServiceImpl : public TSBBaseObj<common::ITfglServiceIntf> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // Blocking twin of the request and response below. It takes one text more, zgswksDm, and result
  // comes before the progress arguments, not last.
  bool synSbfcxnsrrkxxjmrkzcrk(const std::string& djxh, const std::string& pzzgDm, const std::string& pzzlDm,
                               const std::string& skssqq, const std::string& skssqz, const std::string& pzhm,
                               const std::string& ttsjlxDm, const std::string& skssswjg, const std::string& xtgnDm,
                               nlohmann::json& result, host::IProgressView* progress, int32_t range,
                               const std::string& zgswksDm) override;
  // The texts are all of one type and are told apart by position alone, so check the order at the
  // call.
  bool SBFZS_ZS_10287_Request(const std::string& djxh, const std::string& pzzgDm, const std::string& pzzlDm,
                              const std::string& skssqq, const std::string& skssqz, const std::string& pzhm,
                              const std::string& ttsjlxDm, const std::string& skssswjg, const std::string& xtgnDm,
                              std::string& serialNo) override;
  // 0 means the records are in result. Data that arrive but cannot be read give -1.
  int32_t SBFZS_ZS_10287_Response(const std::string& serialNo, nlohmann::json& result) override;
  // lcslid and hdslid are outputs, while isProce and czbz are read first and may then be replaced.
  // With sfzgltf "Y" in extra, lcslid alone is set.
  bool synBcsbftfztxx(const nlohmann::json& jbxx, const nlohmann::json& mxList, const nlohmann::json& extra,
                      const nlohmann::json& fbzlxxList, const std::string& djxh, std::string& lcslid,
                      std::string& hdslid, std::string& isProce, std::string& czbz, host::IProgressView* progress,
                      int32_t range) override;
  // Fails when the answer is not a JSON object, so after true the result can be read by member.
  bool synTfbyxxCx(const std::string& djxh, nlohmann::json& result, host::IProgressView* progress,
                   int32_t range) override;
  // Takes the company from the caller, unlike synZgsyktdjeCx below, which uses the current one.
  bool synSbfTfztCx(const std::string& djxh, const nlohmann::json& gzlList, const nlohmann::json& jblList,
                    std::string& serialNo) override;
  int32_t synSbfTfztCxFk(const std::string& serialNo, nlohmann::json& result) override;
  bool synZgsyktdjeCx(const nlohmann::json& mxList, const nlohmann::json& znjYdtlyuuidList,
                      std::string& serialNo) override;
  int32_t synZgsyktdjeCxFk(const std::string& serialNo, nlohmann::json& result) override;
  bool synSbfjflbCx(const std::string& yzpzxh, const nlohmann::json& hzmxxhList, std::string& serialNo) override;
  int32_t synSbfjflbCxFk(const std::string& serialNo, nlohmann::json& result) override;
  bool SBFGL_SB_00130_Request(const nlohmann::json& request, std::string& serialNo) override;
  // Also gives -1 when the reply arrives but its own code reports a failure; the text is then in
  // the error message.
  int32_t SBFGL_SB_00130_Response(const std::string& serialNo, nlohmann::json& result) override;
  bool synFbzlpzxxCx(const std::string& swjgDm, nlohmann::json& result) override;
  // Not const on purpose of the call: a serial number is written into request under "yblsh". True
  // requires the reply text "true".
  bool synFbzlsc(nlohmann::json& request) override;
  // The output comes first here, against the order used by the other operations.
  bool synTfsqlyCx(nlohmann::json& result, const std::string& data) override;
  bool query_10287_hyzt_request(const nlohmann::json& zsuuidList, std::string& serialNo) override;
  int32_t query_10287_hyzt_response(const std::string& serialNo, nlohmann::json& result) override;
  bool synCxSkssswjgDmBySwksDm(const nlohmann::json& data, nlohmann::json& result) override;
  bool synCxZgdjfyqc(const nlohmann::json& request, std::string& serialNo) override;
  int32_t synCxZgdjfyqcFk(const std::string& serialNo, nlohmann::json& result) override;
  // Blocking, although it takes a serial number; it sends that number with an empty body and does
  // not belong to the int32_t fetches.
  bool getZgdjfyqcData(const std::string& serialNo, nlohmann::json& result) override;
  // Waits for the answer, while the Qq and Fk operations that follow split the same task into send
  // and fetch.
  bool synCxSbjbjgJytfPzxx(const nlohmann::json& data, nlohmann::json& result) override;
  bool synCxSbjbjgJytfPzxxQq(const nlohmann::json& data, std::string& serialNo) override;
  int32_t synCxSbjbjgJytfPzxxFk(const std::string& serialNo, nlohmann::json& result) override;
  bool synCxDjyzgTfxx(const nlohmann::json& request, std::string& serialNo) override;
  int32_t synCxDjyzgTfxxFk(const std::string& serialNo, nlohmann::json& result) override;
  // Reads sqrqq, sqrqz and swjgDmLb from query; further members are not sent.
  bool synDwtdfsqjlCx(const nlohmann::json& query, std::string& serialNo) override;
  int32_t synDwtdfsqjlCxFk(const std::string& serialNo, nlohmann::json& result) override;
  // The company is always the current one. items should be an array; another kind of value is sent
  // as no items.
  bool synCxzgdjznjxx(const nlohmann::json& items, const std::string& dwbh, std::string& serialNo) override;
  int32_t synCxzgdjznjxxFk(const std::string& serialNo, nlohmann::json& result) override;
  bool synCxDztxx(const nlohmann::json& request, std::string& serialNo) override;
  int32_t synCxDztxxFk(const std::string& serialNo, nlohmann::json& result) override;

private:
  // The usual tag of the operation ("[TTfglServiceImpl." + operation + "]异常：").
  static std::string Tag(const std::string& operation);
  // Shape B send of the body, under the operation's tag.
  bool Send(const std::string& tag, const std::string& taskId, const nlohmann::json& body, BodyEncoding encoding,
            std::string& serialNo);
  // Shape B fetch: the answered data read by readData into result (its failure: -1).
  int32_t Fetch(const std::string& tag, const std::string& taskId, const std::string& serialNo,
                const std::function<void(const std::string& data)>& readData);
  // Fetch whose data are JSON.
  int32_t FetchJson(const std::string& operation, const std::string& taskId, const std::string& serialNo,
                    nlohmann::json& result);
  // Shape A whose reply data are JSON.
  bool SyncJson(const std::string& tag, const SyncCall& call, nlohmann::json& result);
};

// Set in tfgl_service.cpp. Static initialisers of other files should not read it, because the
// order of initialisation between files is not fixed.
extern const host::ServiceClassRef kTfglServiceImplClass;

}  // namespace carravel
