#pragma once
// Where the plug-in runs (its module file, its sub-application) and messages to the host's main frame.

#include <cstdint>
#include <string>

#include "host/sub_app_registry.h"
#include "win/types.h"

namespace common {

// Message 1366 to the main frame: run the procedure in WParam with the data in LParam on its thread.
constexpr win::UINT kRunProcMessage = 1366;
// The command id of the texts the home page sends with SendCopyDataToMainFrame.
constexpr uintptr_t kMainFrameCommandId = 3026;

// The plug-in module's own file.
std::string GetModuleFileNameStr();
// The code of the sub-application this module belongs to, or else the host's current one.
std::string GetSubAppCodeOfModule();
// The folder of that sub-application; "" without a code.
std::string GetSubAppFolder();
// The host's record of that sub-application; null without a code.
const host::SubAppRecord* GetSubAppRecord();
// The 32-bit value the record holds at byte offset 2056; 0 without a code.
int32_t GetSubAppRecordValue();

// The host's main frame: the window Tarvex names, else the top-level window of class "Tfrm_MainFrame";
// 0 when there is none.
win::HWND MainFrameWindow();
// Sends the message with WParam and LParam 0; nothing without a main frame.
void SendToMainFrame(win::UINT message);
// The main frame's answer; -1 without a main frame.
win::LRESULT SendToMainFrameEx(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
using MainFrameProc = void (*)(void* data);
win::LRESULT SendProcToMainFrame(MainFrameProc proc, void* data);
// Sends WM_COPYDATA with the text and its terminating zero, the application window as WParam and id as
// the record's id; nothing without a main frame.
void SendCopyDataToMainFrame(uintptr_t id, const std::string& text);

}  // namespace common
