#pragma once
// Keeping the regional adjustment's staged rows in step with the declared wages: when the employee or
// wage data changed since the stamp was stored (or the fee-declared rule applies), every declared row of
// each staged person and type is staged again, and the new stamp is stored only after that succeeded.

#include <functional>
#include <string>

#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"

namespace velquor::regional_adjust {

enum class SyncOutcome {
  Unchanged,      // the stamp is current: nothing loaded
  NothingStaged,  // no staged rows: the stamp is not stored
  Restaged,       // declared rows staged again, the stamp stored
  LoadFailed,     // the staged rows could not be loaded (the service keeps the reason)
  AddFailed,      // the declared rows could not be staged
};

SyncOutcome SyncStagedRows(host::IJfgztz_Nd_3300_ServiceIntf& service, const PickMaps& maps, const std::string& stored,
                           const std::string& current, const std::function<void(const std::string&)>& storeStamp);

}  // namespace velquor::regional_adjust
