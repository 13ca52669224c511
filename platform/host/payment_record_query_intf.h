#pragma once
// The payment manager's queries of one insured person's payment records: each is started by one call
// that hands out a serial and then fetched until it is done. A side interface of the same outside
// component as IPaymentMgr (queried from the service library by its own id). Conventions: hdsb_mgr_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IPaymentRecordQuery : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E5D4F76A-5E7D-4931-B15D-125B05F081D6}");

  virtual void GetErrorText(std::string& text) = 0;
  // The person's records of the fee months fkssqq to fkssqz ("yyyy-mm").
  virtual bool StartJfjlQuery(const std::string& personId, const std::string& fkssqq, const std::string& fkssqz,
                              std::string& serial) = 0;
  // 0 finished (records holds the whole array), -1 failed (GetErrorText says why), else still running.
  virtual int32_t FetchJfjlResult(const std::string& serial, nlohmann::json& records) = 0;
  // The person's older records of the days first to last ("yyyy-mm-dd").
  virtual bool StartLsJfjlQuery(const std::string& personId, const std::string& first, const std::string& last,
                                std::string& serial) = 0;
  virtual int32_t FetchLsJfjlResult(const std::string& serial, nlohmann::json& records) = 0;
};

}  // namespace host
