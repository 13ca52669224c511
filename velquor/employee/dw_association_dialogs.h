#pragma once
// The modal dialogs of the unit insurance association view. Each entry routine makes its dialog without
// an owner, hands it its data, shows it and frees it.

#include "common/intf/cbjfxxgl_intf.h"

namespace velquor {

// Chooses one of several registrations; true with its index when confirmed.
bool SelectDwdjxx(common::IDwdjxxItems& registrations, int& index);
// Asks whether to release the ticked unit insurance registrations.
bool ConfirmDwRelease(common::IDwcbxxItems& ticked);
// The outcome of a release, item by item.
void ShowDwReleaseResult(common::IDwjcgltjItems& releases);
// One unit insurance registration with its insurance types.
void ShowDwcbxxDetails(common::IDwcbxxItem& unit);
// Associates one of the unassociated registrations; true once the request was answered.
bool AddDwAssociation(common::IDwdjxxItem* registration, common::IDwwgljcxxItems& unassociated);

}  // namespace velquor
