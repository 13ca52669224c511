#pragma once
// The staged-row actions the new-hire wage views share, over the view's own operations: deleting the
// ticked rows after a confirmation, and batch adding (the dialog again after each "保存并继续").

#include <cstdint>
#include <functional>
#include <string>

#include "host/njfgz_intf.h"

namespace velquor {

struct WageRowAction {
  std::function<bool()> run;  // the service's operation; false when it failed
  std::function<void()> reload;  // the page query
};

void RunWageDelete(host::InjfgzIntf& wages, int32_t count, const WageRowAction& action);
// add receives the condition the dialog filled; show is the kind's batch-add dialog (the new hires'
// when not given).
void RunWageBatchAdd(host::InjfgzIntf& wages, const std::function<bool(host::Injfgz_qc* condition)>& add,
                     const std::function<void()>& reload,
                     const std::function<int(host::Injfgz_qc* condition)>& show = nullptr);

}  // namespace velquor
