#pragma once
// The regional-differences service object of Kelvane.

#include <memory>

#include "host/kelvane/differ_service_intf.h"
#include "host/kelvane/differ_state.h"
#include "rtl/interfaced_object.h"

namespace kelvane {

class DifferService : public rtl::InterfacedObject<IDifferService> {
public:
  DifferService() : state_(std::make_shared<DifferState>()) {}

  void Initialize(const std::string& baseFolder, const std::string& productFolder) override;
  bool InitArea(const std::string& areaCode) override;
  void GetAreaCode(std::string& areaCode) override;
  void GetOption(const std::string& key, rtl::ComPtr<IDifferOption>& option) override;
  void GetOptionGroup(const std::string& name, rtl::ComPtr<IDifferOptionCfg>& group) override;
  void FindDictionary(const std::string& key, rtl::ComPtr<IDifferDictionary>& dictionary) override;
  bool ClearData() override;

private:
  std::shared_ptr<DifferState> state_;
};

}  // namespace kelvane
