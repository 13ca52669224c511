#pragma once
// The declaration manager's arrived-fee operations (到账信息), a side interface of the same component:
// the fees that arrived for the current payer over a span of fee months, and their export.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IArrivedFeeQuery : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6B0E4C27-93A1-4D58-B2F6-1C7D9E3A5F80}");

  // The arrived-fee records of the fee months first..last ("yyyy-mm") as an array; the four further
  // arguments are 0.
  virtual bool QueryDzxx(const std::string& firstMonth, const std::string& lastMonth, int32_t reserved1,
                         int32_t reserved2, nlohmann::json& records, int32_t reserved3, int32_t reserved4) = 0;
  // Writes the records into the .xls workbook at path (a copy of the export template).
  virtual bool ExportDzxx(const std::string& path, const nlohmann::json& records) = 0;
  // The text of the last failure.
  virtual void GetErrorText(std::string& text) = 0;
};

}  // namespace host
