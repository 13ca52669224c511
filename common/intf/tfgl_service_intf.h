#pragma once
// The refund service: what the refund views fetch for a refund or offset application, its submission
// with attachments, and the queries of application states and past applications. Each operation is one
// gateway task; a send operation hands back the serial number that its fetch ("Fk") takes, and a fetch
// answers 0 (answered), 1 (not yet) or -1 (failed). Failures leave the text for GetErrorMsg.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_intf.h"
#include "host/progress_view_intf.h"

namespace common {

struct ITfglServiceIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{FD2E83F7-F271-405D-949B-CC29080BB626}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf).

  // Payment records by voucher ("0192"), synchronous.
  virtual bool synSbfcxnsrrkxxjmrkzcrk(const std::string& djxh, const std::string& pzzgDm, const std::string& pzzlDm,
                                       const std::string& skssqq, const std::string& skssqz, const std::string& pzhm,
                                       const std::string& ttsjlxDm, const std::string& skssswjg,
                                       const std::string& xtgnDm, nlohmann::json& result, host::IProgressView* progress,
                                       int32_t range, const std::string& zgswksDm) = 0;  // 3
  virtual bool SBFZS_ZS_10287_Request(const std::string& djxh, const std::string& pzzgDm, const std::string& pzzlDm,
                                      const std::string& skssqq, const std::string& skssqz, const std::string& pzhm,
                                      const std::string& ttsjlxDm, const std::string& skssswjg,
                                      const std::string& xtgnDm, std::string& serialNo) = 0;  // 4
  virtual int32_t SBFZS_ZS_10287_Response(const std::string& serialNo, nlohmann::json& result) = 0;  // 5
  // The application ("0193"): workflow ids back; isProce and czbz go out and come back.
  virtual bool synBcsbftfztxx(const nlohmann::json& jbxx, const nlohmann::json& mxList, const nlohmann::json& extra,
                              const nlohmann::json& fbzlxxList, const std::string& djxh, std::string& lcslid,
                              std::string& hdslid, std::string& isProce, std::string& czbz,
                              host::IProgressView* progress, int32_t range) = 0;  // 6
  // Refund prerequisites ("0194").
  virtual bool synTfbyxxCx(const std::string& djxh, nlohmann::json& result, host::IProgressView* progress,
                           int32_t range) = 0;  // 7
  virtual bool synSbfTfztCx(const std::string& djxh, const nlohmann::json& gzlList, const nlohmann::json& jblList,
                            std::string& serialNo) = 0;                               // 8
  virtual int32_t synSbfTfztCxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 9
  virtual bool synZgsyktdjeCx(const nlohmann::json& mxList, const nlohmann::json& znjYdtlyuuidList,
                              std::string& serialNo) = 0;                               // 10
  virtual int32_t synZgsyktdjeCxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 11
  virtual bool synSbfjflbCx(const std::string& yzpzxh, const nlohmann::json& hzmxxhList, std::string& serialNo) = 0;  // 12
  virtual int32_t synSbfjflbCxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 13
  // Fee-basis confirmation ("0267").
  virtual bool SBFGL_SB_00130_Request(const nlohmann::json& request, std::string& serialNo) = 0;  // 14
  virtual int32_t SBFGL_SB_00130_Response(const std::string& serialNo, nlohmann::json& result) = 0;  // 15
  virtual bool synFbzlpzxxCx(const std::string& swjgDm, nlohmann::json& result) = 0;  // 16
  // Attachment upload ("0283"): request gains "yblsh".
  virtual bool synFbzlsc(nlohmann::json& request) = 0;                      // 17
  virtual bool synTfsqlyCx(nlohmann::json& result, const std::string& data) = 0;  // 18
  virtual bool query_10287_hyzt_request(const nlohmann::json& zsuuidList, std::string& serialNo) = 0;  // 19
  virtual int32_t query_10287_hyzt_response(const std::string& serialNo, nlohmann::json& result) = 0;  // 20
  virtual bool synCxSkssswjgDmBySwksDm(const nlohmann::json& data, nlohmann::json& result) = 0;  // 21
  virtual bool synCxZgdjfyqc(const nlohmann::json& request, std::string& serialNo) = 0;  // 22
  virtual int32_t synCxZgdjfyqcFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 23
  // A prepared result fetched by the serial number of an earlier request ("0301").
  virtual bool getZgdjfyqcData(const std::string& serialNo, nlohmann::json& result) = 0;  // 24
  virtual bool synCxSbjbjgJytfPzxx(const nlohmann::json& data, nlohmann::json& result) = 0;  // 25
  virtual bool synCxSbjbjgJytfPzxxQq(const nlohmann::json& data, std::string& serialNo) = 0;  // 26
  virtual int32_t synCxSbjbjgJytfPzxxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 27
  virtual bool synCxDjyzgTfxx(const nlohmann::json& request, std::string& serialNo) = 0;  // 28
  virtual int32_t synCxDjyzgTfxxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 29
  virtual bool synDwtdfsqjlCx(const nlohmann::json& query, std::string& serialNo) = 0;  // 30
  virtual int32_t synDwtdfsqjlCxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 31
  // Late-fee details of registered items ("0321").
  virtual bool synCxzgdjznjxx(const nlohmann::json& items, const std::string& dwbh, std::string& serialNo) = 0;  // 32
  virtual int32_t synCxzgdjznjxxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 33
  virtual bool synCxDztxx(const nlohmann::json& request, std::string& serialNo) = 0;  // 34
  virtual int32_t synCxDztxxFk(const std::string& serialNo, nlohmann::json& result) = 0;  // 35
};

}  // namespace common
