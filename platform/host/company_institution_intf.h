#pragma once
// A side interface of the company service: whether the unit is a government organ or public institution
// (机关事业单位), whose employees are declared as establishment staff, non-establishment staff and
// retirees.

#include "rtl/interface.h"

namespace host {

struct ICompanyInstitution : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0D7E4B19-93A2-4C6F-B8E1-52F0A6C3D947}");
  virtual bool IsPublicInstitution() = 0;
};

}  // namespace host
