#pragma once
// Occupational-injury declaration and payment of platform enterprises, an outside component, with its
// item lists (records of named text members, as the batched declaration's). Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/fpsb_intf.h"
#include "host/host_error_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IPtqySbItems : IFpsbList {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5EE301C6-103D-4414-8729-418208870C7A}");
  using BaseInterface = IFpsbList;
};

struct IPtqySbbcItems : IFpsbList {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8343EB64-F65F-49D7-BDE2-66618636C716}");
  using BaseInterface = IFpsbList;
};

struct IPtqyJfjzeFdblItems : IFpsbList {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6F586CC3-F2C9-4A02-8489-499B2275EC76}");
  using BaseInterface = IFpsbList;
};

struct IPtqyIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A0BB93A3-7F6A-4B47-8807-53EB2EB3BFF9}");

  // Brings the declaration records into the local store; -1 on failure.
  virtual int32_t SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, int32_t reserved1,
                           int32_t reserved2, int32_t reserved3, int32_t reserved4) = 0;
  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  // As ICjdwSbfSbIntf.MatchReceipt.
  virtual bool MatchReceipt(nlohmann::json& line) = 0;
  // The stored declaration records matching the condition's members ({"yzpzxh"}), reserved -1, -1.
  virtual bool QuerySbjl(const nlohmann::json& condition, int32_t reserved1, nlohmann::json& records,
                         int32_t reserved2) = 0;
  // The detail of the record with that serial number ("yblsh").
  virtual bool QuerySbjlMx(const std::string& yblsh, nlohmann::json& detail) = 0;
};

}  // namespace host
