#include "ostrane/company/merge/create_merged_manager.h"

#include "common/log.h"

namespace ostrane {

// Until the merged manager lands the plain one stands in for it.
std::unique_ptr<TfrmCompMgr, vcl::Freer> CreateMergedCompanyManager() {
  common::LogError("[TfrmCompMgr] the merged company manager is not available yet");
  return nullptr;
}

}  // namespace ostrane
