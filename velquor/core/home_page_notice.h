#pragma once
// Withdraws a view's item from one of the home page's lists: 0x8511 the to-do list, 0x8512 the exception
// reminders. The text, {"funccode": ...,"funcparam": ...,"message": "","action": "delete"} with a blank
// after each colon, goes in GBK to the window the home page published as "homepage_handle".

#include <string>

#include "win/types.h"

namespace velquor {

inline constexpr win::UINT kHomePageTodoMessage = 0x8511;
inline constexpr win::UINT kHomePageReminderMessage = 0x8512;
// The unit's registrations were refreshed: the home page works out its functions again.
inline constexpr win::UINT kHomePageRecomputeMessage = 0x8513;

// The window the home page published as "homepage_handle"; 0 when none is published.
win::HWND HomePageWindow();

std::string HomePageDeleteText(const std::string& funcCode, const std::string& funcParam);
// Sent only to a live window of this process: LParam points into our memory. False when not sent.
bool SendHomePageDelete(win::UINT message, const std::string& funcCode, const std::string& funcParam);
// Posts 0x8513 without parameters to the home page's window; false when there is none.
bool PostHomePageRecompute();

}  // namespace velquor
