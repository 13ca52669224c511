#pragma once
// Makes another company the current one for the length of a gateway call, so that the transport's
// headers name it, and puts the previous company back on every path out of the scope.

#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

class CompanyOfCall {
public:
  explicit CompanyOfCall(const std::string& djxh);
  // Also the company's code, which the transport sends as "nsrsbh".
  CompanyOfCall(const std::string& djxh, const std::string& kjywrbm);
  ~CompanyOfCall();
  CompanyOfCall(const CompanyOfCall&) = delete;
  CompanyOfCall& operator=(const CompanyOfCall&) = delete;

private:
  rtl::ComPtr<common::IKjywrInfo> info_;
  nlohmann::json saved_;
};

}  // namespace carravel
