#pragma once
// Occupational-annuity payment notices, an outside component. Conventions in rcsb_mx_intf.h.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct ISxZynjjktzdService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F52FDAC2-CB87-40D5-97A1-397E562D5853}");

  // fee month "yyyy-mm"; the notices as a JSON array.
  virtual bool QueryZynjjktzd(const std::string& djxh, const std::string& dwbh, const std::string& month,
                              nlohmann::json& notices) = 0;
  virtual void GetErrorText(std::string& text) = 0;
};

}  // namespace host
