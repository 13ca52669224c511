#pragma once
// The support-platform service: a JSON request of the tax authority's support platform carried in a
// TaxML envelope as a send ("0233") and its fetch, whose answer is the platform's value under the
// caller's key. Failures leave the text for GetErrorMsg.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_intf.h"

namespace common {

struct IZcptServiceIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A8D7ADEC-E101-4064-A8D4-A332587F05A6}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf).

  // True when the gateway accepted the request; serialNo is what the fetch takes.
  virtual bool synInvokeZcpt(const nlohmann::json& request, std::string& serialNo) = 0;  // 3
  // 0 answered (result := the value under key, a path), 1 not yet, -1 failed. With check the result's
  // "cljgdm" must be "0000000".
  virtual int32_t synInvokeZcptFk(const std::string& serialNo, const std::string& key, nlohmann::json& result,
                                  bool check) = 0;  // 4
};

}  // namespace common
