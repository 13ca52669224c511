#pragma once
// The class repository: the process-wide directory of view classes, filed by view id. Served by Carravel;
// the view plug-ins register their view classes in it when they load and create views from it.
// Names compare ignoring letter case; the first class filed under a name stays.

#include <string>

#include "rtl/class_ref.h"
#include "rtl/interface.h"

namespace common {

struct IClassRepositoryService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9653ACE2-C8FB-43B6-8829-003E725E081E}");

  virtual void RegisterClassByName(const rtl::ClassRef* cls, const std::string& name) = 0;  // 1
  // The class filed under name, or null.
  virtual const rtl::ClassRef* FindClassByName(const std::string& name) = 0;  // 2
};

}  // namespace common
