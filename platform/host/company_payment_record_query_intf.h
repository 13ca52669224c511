#pragma once
// The company service's query of the unit's payment records, started by one call that hands out a serial
// and then fetched until it is done. A side interface of the same outside component as ICompanyService.
// Conventions: hdsb_mgr_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct ICompanyPaymentRecordQuery : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{013BAF9F-945E-4ADF-870A-30DF6D7E46A6}");

  virtual void GetErrorText(std::string& text) = 0;
  // Fee months and payment days (each possibly empty), history "Y" or "N", payer kinds ["3", "4"].
  virtual bool StartDwJfjlQuery(const std::string& fkssqq, const std::string& fkssqz, const std::string& jfrqq,
                                const std::string& jfrqz, const std::string& history, const nlohmann::json& kinds,
                                std::string& serial) = 0;
  // 0 finished (records holds the whole array), -1 failed, else still running.
  virtual int32_t FetchDwJfjlResult(const std::string& serial, nlohmann::json& records) = 0;
};

}  // namespace host
