#pragma once
// The tripartite-agreement service (company, bank and tax authority agree that fees are deducted from the
// company's account): listing, a new agreement number, save, update, check with the bank, revoke and
// void, on whichever of the tax authority's two back ends the area uses, and one flag update. Failures
// leave the text for GetErrorMsg.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_intf.h"
#include "host/progress_view_intf.h"

namespace common {

struct ISfxyServiceIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{73AC86D4-CA65-4F39-81D5-333E9F105F99}");

  // 1, 2: GetErrorMsg (other pieces: GetErrorText), SetErrorMsg (IBaseIntf).

  // The company's agreements, with bank and branch names on the core back end.
  virtual bool GetSfxyLb(const std::string& djxh, nlohmann::json& list, host::IProgressView* progress,
                         int32_t span) = 0;  // 3
  virtual bool synProduceSfxy(const std::string& djxh, const std::string& skssswjgDm, std::string& sfxyh,
                              host::IProgressView* progress, int32_t span) = 0;  // 4
  // agreement: a JSON object of text members ("sfxydjuuid", "pkbz", "djxh" ...); missing ones read "".
  virtual bool synSaveSfxyxx(const std::string& djxh, const nlohmann::json& agreement, std::string& sfxydjuuid,
                             host::IProgressView* progress, int32_t span) = 0;  // 5
  virtual bool synUpdateSfxyxx(const std::string& djxh, const nlohmann::json& agreement, std::string& message,
                               host::IProgressView* progress, int32_t span) = 0;  // 6
  // True once answered; recode "FDA" is a verified agreement, another code comes with its explained text.
  virtual bool synCheckSfxy(const std::string& djxh, const nlohmann::json& agreement, std::string& recode,
                            std::string& message, host::IProgressView* progress, int32_t span) = 0;  // 7
  // True once answered; recode "FBD" is a revoked agreement.
  virtual bool synRevokeSfxy(const std::string& djxh, const nlohmann::json& agreement, std::string& recode,
                             std::string& message, host::IProgressView* progress, int32_t span) = 0;  // 8
  virtual bool synDeleteSfxy(const std::string& djxh, const std::string& zfrDm, const std::string& sfxydjuuid,
                             std::string& message, host::IProgressView* progress, int32_t span) = 0;  // 9
  // The reply data as text (Base64, the caller decodes it).
  virtual bool synGxXgsfxynjbz(const std::string& djxh, const std::string& sfxydjuuid, const std::string& yzbz,
                               std::string& reply) = 0;  // 10
};

}  // namespace common
