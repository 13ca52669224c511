#pragma once
// The contribution information, an outside component: the unit's and projects' insurance information.
// Conventions in rcsb_mx_intf.h.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IContributionInfoService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5AADFF84-6049-48DF-8E44-3890FC949CB8}");

  // The unit's (flat array) and the projects' (nested array) insurance information, members in the
  // order the views set them.
  virtual bool SaveUnitInsuranceInfo(const nlohmann::ordered_json& list, std::string& text) = 0;
  virtual bool SaveProjectInsuranceInfo(const nlohmann::ordered_json& list, std::string& text) = 0;
  virtual bool PrepareInsuranceInfo(IProgressView* progress, std::string& error) = 0;
  virtual bool RefreshLocal() = 0;
};

}  // namespace host
