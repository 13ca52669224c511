#pragma once
// The staged-list rules both first-month wage views follow: a kind's preparation with the family's
// declaration context, and the question before staged rows are dropped (a switch, closing the view).

#include <cstdint>

#include "host/njfgz_intf.h"

namespace velquor {

// The kind's PrepareDeclaration with the context of the family's common interface.
bool PrepareFirstMonthKind(host::InjfgzIntf& kind);
// True when nothing is shown or the user agrees to drop the staged rows.
bool ConfirmDroppingStaged(int32_t shownRows);
// The view's close question: with rows shown, closing drops them after a yes.
void CanCloseFirstMonthView(host::InjfgzIntf& kind, int32_t shownRows, bool& canClose);

}  // namespace velquor
