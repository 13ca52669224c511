/*
 * Creates the merged manager without an owner, so the returned pointer alone frees it through
 * vcl::Freer.
 */
#include "ostrane/company/merge/create_merged_manager.h"

#include "ostrane/company/merge/comp_mgr_merge_form.h"

namespace ostrane {

std::unique_ptr<TfrmCompMgr, vcl::Freer> CreateMergedCompanyManager() {
  return std::unique_ptr<TfrmCompMgr, vcl::Freer>(vcl::Create<TfrmCompMgrMerge>(nullptr));
}

}  // namespace ostrane
