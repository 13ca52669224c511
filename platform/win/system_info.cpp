/*
 * Answers screen queries from one in-memory description instead of a real display.
 * SystemParametersInfo and SetScreenSize change it, GetSystemMetrics derives its figures from it,
 * and a mutex keeps size and work area consistent with each other.
 */
#include "win/system_info.h"

#include <mutex>

#include "win/last_error.h"

namespace win {

namespace {

constexpr int kCaptionHeight = 23;  // 96 dpi values of the classic metrics
constexpr int kScrollBarWidth = 17;

struct Screen {
  int width = 1920;
  int height = 1080;
  RECT workArea{0, 0, 1920, 1040};
};

std::mutex screenMutex;
Screen screen;

// Right and bottom are exclusive edges, so they may equal the screen size: a right of 1920 fits a
// width of 1920. Empty or inverted rectangles are refused.
bool FitsScreen(int width, int height, const RECT& area) {
  return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
         area.right <= width && area.bottom <= height;
}

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT /*uiParam*/, void* pvParam, UINT /*winIni*/) {
  if (action != SPI_GETWORKAREA && action != SPI_SETWORKAREA) return FailWithError(ERROR_NOT_SUPPORTED);
  if (!pvParam) return FailWithError(ERROR_INVALID_PARAMETER);
  auto* area = static_cast<RECT*>(pvParam);
  std::lock_guard lock(screenMutex);
  if (action == SPI_GETWORKAREA) {
    *area = screen.workArea;
    return TRUE;
  }
  // Checked under the lock, since the screen size it is compared with may change.
  if (!FitsScreen(screen.width, screen.height, *area)) return FailWithError(ERROR_INVALID_PARAMETER);
  screen.workArea = *area;
  return TRUE;
}

int GetSystemMetrics(int index) {
  std::lock_guard lock(screenMutex);
  const RECT& work = screen.workArea;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.width;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.height;
    case SM_CXFULLSCREEN: return work.right - work.left;
    // With the default work area this gives 1040 - 0 - 23 = 1017.
    case SM_CYFULLSCREEN: return work.bottom - work.top - kCaptionHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBarWidth;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

BOOL SetScreenSize(int width, int height, const RECT& workArea) {
  if (width <= 0 || height <= 0 || !FitsScreen(width, height, workArea)) return FailWithError(ERROR_INVALID_PARAMETER);
  std::lock_guard lock(screenMutex);
  // Size and work area are replaced together, so no reader sees a work area that belongs to
  // another size.
  screen = Screen{width, height, workArea};
  return TRUE;
}

}  // namespace win
