#pragma once
// The fee-information component: the payable fees (应缴信息) the tax side assessed for the current payer,
// queried by a span of fee months and kept as the component's current result until the next query.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IFeeInfoQueryService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D1A2EB3A-0BCD-4FFF-86AD-4E0EA525726F}");

  // The text of the last failure.
  virtual void GetErrorText(std::string& text) = 0;
  // Queries the fee months first..last ("yyyy-mm"); the two further arguments are 0. On success the
  // records are the current result.
  virtual bool QueryYjxx(const std::string& firstMonth, const std::string& lastMonth, int32_t reserved1,
                         int32_t reserved2) = 0;
  // The current result: an array of records (null before any query).
  virtual void GetYjxx(nlohmann::json& data) = 0;
  // Writes the records into the workbook at path (a copy of the export template), advancing the progress
  // by up to amount.
  virtual bool ExportYjxx(const std::string& path, const nlohmann::json& records, IProgressView* progress,
                          int32_t amount) = 0;
  // The name of a data-processing status code.
  virtual void GetSjclztMc(const std::string& code, std::string& name) = 0;
  // The home page's hook once a company was loaded.
  virtual void UnitLoaded() = 0;
};

}  // namespace host
