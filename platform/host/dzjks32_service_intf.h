#pragma once
// The payment-document component: lists the payer's payments of a span of days and writes the chosen
// ones as an electronic payment document (PDF). Conventions: hdsb_mgr_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IProgressView;

struct IDzjks32Service : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{CA4A20CB-991A-4F12-8CAB-CDF18D966985}");

  // The payments of the days first to last ("yyyy-mm-dd"): an array of records with "dzsphm", "zsxmmc",
  // "zspmmc", "ybtse", "skssqq", "skssqz", "yzfsrq".
  virtual bool QueryDzjks(const std::string& djxh, const std::string& kjywrbm, const std::string& first,
                          const std::string& last, nlohmann::json& result, IProgressView* progress,
                          int32_t step) = 0;
  // Writes the document of the records as a PDF at pdfPath.
  virtual bool PrintDzjks(const nlohmann::json& records, const std::string& djxh, const std::string& pdfPath,
                          IProgressView* progress, int32_t step) = 0;
  virtual void GetErrorText(std::string& text) = 0;
};

}  // namespace host
