#pragma once
// Declaration and payment of special payers (construction projects), an outside component.
// Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct ICjdwSbfSbIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{BDF2A41E-C3A0-40C6-ADDC-7A6D746FA910}");

  // Brings the declaration records into the local store; -1 on failure.
  virtual int32_t SyncSbjl(const std::string& djxh, int32_t reserved, const std::string& sbrqq,
                           const std::string& sbrqz, int32_t reserved1, int32_t reserved2, int32_t reserved3,
                           int32_t reserved4) = 0;
  virtual void GetErrorText(std::string& text) = 0;
  // True when a stored declaration detail holds the receipt line's voucher and detail numbers; the
  // detail's keys join the line (IHdsbMgr.MatchReceipt likewise).
  virtual bool MatchReceipt(nlohmann::json& line) = 0;
};

}  // namespace host
