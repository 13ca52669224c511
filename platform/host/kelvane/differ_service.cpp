#include "host/kelvane/differ_service.h"

#include "host/kelvane/differ_objects.h"

namespace kelvane {

void DifferService::Initialize(const std::string& baseFolder, const std::string& productFolder) {
  state_->Initialize(baseFolder, productFolder);
}

bool DifferService::InitArea(const std::string& areaCode) { return state_->InitArea(areaCode); }

void DifferService::GetAreaCode(std::string& areaCode) { areaCode = state_->Area(); }

void DifferService::GetOption(const std::string& key, rtl::ComPtr<IDifferOption>& option) {
  option = rtl::MakeCom<DifferOption>(state_, key);
}

void DifferService::GetOptionGroup(const std::string& name, rtl::ComPtr<IDifferOptionCfg>& group) {
  group = rtl::MakeCom<OptionGroup>(state_, name);
}

void DifferService::FindDictionary(const std::string& key, rtl::ComPtr<IDifferDictionary>& dictionary) {
  dictionary.Reset();
  if (state_->HasDictionary(key)) dictionary = rtl::MakeCom<DifferDictionary>(state_, key);
}

bool DifferService::ClearData() {
  state_->Clear();
  return true;
}

}  // namespace kelvane
