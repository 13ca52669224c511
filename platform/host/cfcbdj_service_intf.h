#pragma once
// The duplicate-registration service: prepared at a company switch; it fetches the unit's employees
// registered twice from the tax authority into its storage, lists them filtered, and takes the unit's
// answer for a selection of them. Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace rtl {
class StringList;
}  // namespace rtl

namespace host {

struct ICfcbdjService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3ADE4295-90E7-49F2-B05A-1D80C4DAC5F5}");

  virtual bool Prepare(const std::string& djxh) = 0;
  // Fetches the unit's duplicate registrations into storage; the two further arguments are empty.
  virtual bool SyncCfcbdj(const std::string& djxh, const std::string& reserved1, const std::string& reserved2) = 0;
  // The stored records matching the conditions into result (a JSON array of {"rybh", "ygxm", "zjlx", "zjhm",
  // "mxlist"}); empty texts and group -1 do not filter. list: employee key = group id or group id path.
  virtual void QueryCfcbdj(const std::string& rybh, const std::string& xm, const std::string& zjlx,
                           const std::string& zjhm, int32_t groupId, const rtl::StringList& list,
                           nlohmann::json& result) = 0;
  // The answer code ("01" pay from the overlapping month on, "21" no payment) for the records; a message on
  // success is a notice to show. reserved1 and reserved2 are 0.
  virtual bool SubmitCfcbdjQr(const std::string& djxh, const nlohmann::json& records, const std::string& code,
                              std::string& message, int32_t reserved1, int32_t reserved2) = 0;
  // The text of the last failure.
  virtual void GetErrMsg(std::string& text) = 0;
  // The home page's hook once a company was loaded.
  virtual void UnitLoaded() = 0;
};

}  // namespace host
