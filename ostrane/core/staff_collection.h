#pragma once
// The staff-collection switch: after a company is added and its identity proven, the registration flow
// may end on the staff-collection page instead of finishing at once.

namespace ostrane {

class IFlowContainerView;

inline constexpr char kStaffCollectionPage[] = "ostrane_BSRYXXCJ";
// Posted by the staff page to the identity check page after saving in the login flow (wParam 1,
// lParam 1): the check opens its SMS tab.
inline constexpr unsigned kStaffSmsTabMessage = 1129;

// "sjhmdlEnable" is the text "1" in "AppComs\Difference\Differ.json" of this module's own
// (sub-application) folder, the area is
// "4403" and the application code "M7" (case ignored). A missing or unreadable file gives false.
bool IsMobileLoginEnabled();
// In the registration flow with mobile login enabled: shows the staff page, forbids closing, true.
// Otherwise false, and nothing happens.
bool GotoStaffCollectionPage(IFlowContainerView& container);
// 24 minus the hour of the local clock (1 to 24).
int HoursLeftToday();

}  // namespace ostrane
