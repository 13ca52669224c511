#pragma once
// The local declaration store, an outside component the portal refreshes and the declaration-detail view
// reads. Conventions in rcsb_mx_intf.h.
//
// A detail condition is a JSON object of texts ("fzid" an integer): "ssqq" and "ssqz" the fee-period
// months ("ssqz" "" asks for the one month "ssqq"), the codes "sbjbjgdm", "dwsbbm", "zsxmdm", "zspmdm",
// "zszmdm", "zjlx", "jhsx", "xzlxdm", "sylxdm", the person "xm" and "zjhm" (a part of the number), "sbzt"
// the declaration states as a comma list, "fzid" the employee group (-1 any, -99 no grouping) and the
// declaration dates "sbrqq", "sbrqz" ("yyyy-mm-dd"). An absent or empty member does not filter.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IHdsbDAO : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8BC36D6D-BE1F-42AB-9C48-C0495F394756}");

  virtual void GetErrorText(std::string& text) = 0;
  virtual bool RefreshLocal() = 0;

  // The declaration details matching the condition: their number, a page of them (page and size -1, -1
  // for all) and a forward cursor over them in the store's order (fields as the records' members).
  virtual int32_t CountSbmx(const nlohmann::json& condition) = 0;
  virtual bool QuerySbmx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) = 0;
  virtual bool OpenSbmxCursor(const nlohmann::json& condition, rtl::ComPtr<IPkqcList>& cursor, int32_t page,
                              int32_t size) = 0;
  // The matching details by person: [{"mxlist": [details]}]; 0 found, 1 an insurance type without
  // configuration, -1 failed.
  virtual int32_t QuerySbmxHzl(const nlohmann::json& condition, nlohmann::json& persons) = 0;
  // The declarations whose employee details were not fetched yet.
  virtual bool QueryUndownloadedSbjl(nlohmann::json& list) = 0;
};

}  // namespace host
