#pragma once
// Test support: regional options kept in a map by "<area>/<name>".

#include <map>
#include <string>

#include "common/intf/sys_differ_service_intf.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeDiffer : public rtl::InterfacedObject<common::ISysDifferService> {
public:
  void GetDifferValue(const std::string& name, const std::string& areaCode, std::string& value) override {
    auto found = values.find(areaCode + "/" + name);
    value = found != values.end() ? found->second : "";
  }
  std::map<std::string, std::string> values;
};

}  // namespace velquor::testing
