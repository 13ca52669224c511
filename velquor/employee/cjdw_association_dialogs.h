#pragma once
// The modal dialogs of the construction-unit association view. Each entry routine makes its dialog
// without an owner, hands it its data, shows it and frees it.

#include "common/intf/cbjfxxgl_intf.h"

namespace velquor {

bool SelectCjdwdjxx(common::IGcxmdjxxItems& registrations, int& index);
bool ConfirmCjdwRelease(common::IGcxmcbxxItems& ticked);
void ShowCjdwReleaseResult(common::IGcxmjcgltjItems& releases, common::IGcxmcbxxItems& ticked);
void ShowCjdwcbxxDetails(common::IGcxmcbxxItem& project);
void ShowCjdwcbxxDetails31(common::IGcxmwgljcxxItem& project);
bool AddCjdwAssociation(common::IGcxmdjxxItem* registration, common::IGcxmwgljcxxItems& unassociated);
// The area-"31" form: the projects are searched by unit and contract number in the dialog.
bool AddCjdwAssociation31(common::IGcxmdjxxItem* registration);

// The start and end dates of a project's first insurance type; empty without one.
void FirstTypeDates(common::IGcxmcbxxItem& project, std::string& start, std::string& end);

}  // namespace velquor
