#pragma once
// The annual and adjustment kinds of the contribution-wage services (the family in njfgz_intf.h): the
// annual declaration by person and the adjustment by person, each with its own staged rows. Their rows
// carry no effective months: an annual wage applies to the whole year the service decides, an adjusted
// wage to the effective year the declaration was prepared for (IDeclareContext). Conventions in
// rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include "host/njfgz_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The months an adjustment takes effect in, per insurance type, for one year.
struct IWageEffectivePeriods : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{31759932-4070-4EF6-A7A7-B22DA3308396}");

  virtual int32_t GetCount() = 0;
  // False outside 0 .. count-1. Months "yyyy-mm", shown as they are.
  virtual bool GetItem(int32_t index, std::string& typeCode, std::string& monthFrom, std::string& monthTo) = 0;
};

// Annual wages by person.
struct Injfgz_nd_aryIntf : Injfgz_ryIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{FC95FE07-9C43-4372-A9CD-DADA79982457}");
  using BaseInterface = Injfgz_ryIntf;
};

// Wage adjustment by person.
struct Injfgztz_nd_aryIntf : Injfgz_ryIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{AA0B4E4E-2520-4853-B09B-2D9D2CCCF76B}");
  using BaseInterface = Injfgz_ryIntf;

  virtual void GetTypeEffectivePeriods(const std::string& year, rtl::ComPtr<IWageEffectivePeriods>& periods) = 0;
};

}  // namespace host
