#pragma once
// The settlement declaration, an outside component. Failures keep their text for GetErrorText.
// Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IJssbIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{975AEDBE-2FA6-4F11-A48F-F774C4A24C0E}");

  virtual void GetErrorText(std::string& text) = 0;
  // page and size -1, -1 give all.
  virtual bool QueryJssbList(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                             int32_t size) = 0;
  virtual int32_t CountJssbList(const nlohmann::json& condition) = 0;
  virtual bool LoadJssbMx(const std::string& recordId, nlohmann::json& details) = 0;
  virtual bool GetJssbSwjgList(nlohmann::json& list) = 0;
  virtual bool GetJssbJsnfList(nlohmann::json& list) = 0;
  virtual bool DownloadJssbInitData(const std::string& year, const std::string& swjgDm, nlohmann::json& details,
                                    IProgressView* progress, int32_t amount) = 0;
  // main: the record with its "mxlb".
  virtual bool SaveJssb(nlohmann::json& main) = 0;
  virtual bool DeleteJssb(const std::vector<std::string>& recordIds) = 0;
  virtual int32_t CountYjssb(const std::string& year) = 0;
};

}  // namespace host
