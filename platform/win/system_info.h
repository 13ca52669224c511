#pragma once
// The screen the system believes it runs on: its size and the work area left free by the task bar.
// Tests and the host may configure it; the default is 1920 x 1080 with a 40-pixel task bar at the bottom.

#include "win/types.h"

namespace win {

constexpr UINT SPI_SETWORKAREA = 0x002F;
constexpr UINT SPI_GETWORKAREA = 0x0030;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXFULLSCREEN = 16;   // the work area's width
constexpr int SM_CYFULLSCREEN = 17;   // the work area's height less a caption
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;

// SPI_GETWORKAREA writes a RECT to pvParam; SPI_SETWORKAREA reads one (it must lie within the screen).
// Other actions fail with ERROR_NOT_SUPPORTED, a null pvParam with ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT winIni);
// The metric, or 0 for an index not kept here (as the system answers an unknown index).
int GetSystemMetrics(int index);

// Sets the screen size and work area; FALSE with ERROR_INVALID_PARAMETER unless the size is positive and
// the work area a non-empty rectangle within the screen.
BOOL SetScreenSize(int width, int height, const RECT& workArea);

}  // namespace win
