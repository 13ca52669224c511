#pragma once
// The process-wide directory of view classes. The view plug-ins file each view form class under its
// view id ("mirex_view_" + menu code) while they load, and find it again by that id when the host asks
// for a view. One instance, kept by the host's service library, serves every plug-in.

#include <string>

#include "rtl/class_ref.h"
#include "rtl/interface.h"

namespace common {

struct IClassRepositoryService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9653ACE2-C8FB-43B6-8829-003E725E081E}");

  // Files cls under name (letter case ignored). The first class filed under a name stays; later ones
  // are ignored without a message.
  virtual void RegisterClassByName(const rtl::ClassRef* cls, const std::string& name) = 0;  // 1
  // The class filed under name (letter case ignored), or null.
  virtual const rtl::ClassRef* FindClassByName(const std::string& name) = 0;  // 2
};

}  // namespace common
