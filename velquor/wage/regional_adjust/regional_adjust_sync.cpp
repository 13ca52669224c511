/*
 * Restages the declared rows of the staged persons unless the stored stamp is still valid, and
 * stores the new stamp last, so a failed load or add leaves the old one and the next call tries
 * again.
 */
#include "velquor/wage/regional_adjust/regional_adjust_sync.h"

namespace velquor::regional_adjust {

SyncOutcome SyncStagedRows(host::IJfgztz_Nd_3300_ServiceIntf& service, const PickMaps& maps, const std::string& stored,
                           const std::string& current, const std::function<void(const std::string&)>& storeStamp) {
  if (StagedRowsFollowStamp(stored, current, service.IsFeeDeclaredRule())) return SyncOutcome::Unchanged;
  RegionalAdjustRows staged;
  if (!service.LoadRows(staged, nullptr)) return SyncOutcome::LoadFailed;
  if (staged.empty()) return SyncOutcome::NothingStaged;
  if (!service.AddRows(DeclaredRowsToRestage(staged, maps), nullptr)) return SyncOutcome::AddFailed;
  storeStamp(current);
  return SyncOutcome::Restaged;
}

}  // namespace velquor::regional_adjust
