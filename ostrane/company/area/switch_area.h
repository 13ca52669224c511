#pragma once
// The area-switch dialog, shown modally.

namespace ostrane {

void ShowSwitchArea();

}  // namespace ostrane
