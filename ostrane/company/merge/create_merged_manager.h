#pragma once
// The merged company manager of the two editions, created by OpenCompanyManager when the merge switch
// is on. Null when it cannot be made; the caller then opens the plain manager.

#include <memory>

#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "vcl/kernel/object.h"

namespace ostrane {

std::unique_ptr<TfrmCompMgr, vcl::Freer> CreateMergedCompanyManager();

}  // namespace ostrane
