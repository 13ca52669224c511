#pragma once
// What passes between the host's main frame, its view centre and the views and dialogs of the plug-ins:
// window messages, the command texts of WM_COPYDATA and the two exports that hand out views.
//
// Embedding a view (the host owns the window it embeds the view in):
//   kViewEmbedMessage     host -> view, sent.  WParam: null or a ViewSize*; LParam: the host window. The view
//                         makes the host window its parent, shows and fills it.
//   kViewHandleMessage    view -> host window, posted. LParam: the view's new window handle, when embedding
//                         made the view recreate its window.
//   kViewClosedMessage    view -> host window, sent. WParam: the close action (vcl::TCloseAction: 0 none,
//                         1 hide, 2 free, 3 minimise).
//   kViewCanCloseMessage  host -> view, sent. LParam: a uint8_t* that receives 1 (may close) or 0.
//
// Messages to the main frame (window class kMainFrameClassName):
//   kHelpRequestMessage   (0, 0): F1 was pressed in a dialog; the host opens its help.
//   kRunOnMainThreadMessage (MainThreadProc, data): the main frame runs proc(data) on its thread and answers
//                         its result.
//   WM_COPYDATA           WParam: the sender's application window; LParam: a win::COPYDATASTRUCT* whose
//                         dwData is a command id and whose lpData holds a zero-terminated command text of
//                         key=value pairs separated by ';'.
//   kModuleFormIdMessage  (0, the form's window): a module form asks for the id that names it in its
//                         destruction report; the answer is the id (from 1).
//   WM_COPYDATA 1302      a module form was destroyed: its function code, "|", its id.
//   WM_COPYDATA 1329      a module form asks for the module area "max"imised or "reset".
// Messages from the host:
//   kApplySkinMessage     host -> dialog (0, 0): apply the host's skin again.
//   kModuleFormQuitMessage host -> module form (0, 0): close.
//   kHostNotifyMessage    host -> module form (0, 0): the host's notification.
//   kModuleOwnerMessage   host -> module form (0, ModuleOwnerRecord*): the record whose form reference
//                         the form clears when it is destroyed.
//   kModuleFormCloseMessage host -> module form (0, 0): the host wants to close it; the form answers
//                         kModuleFormCloseRefused when its view refuses, else 0.

#include <cstdint>

#include "win/types.h"

namespace host {

inline constexpr char kMainFrameClassName[] = "Tfrm_MainFrame";

inline constexpr win::UINT kViewEmbedMessage = 0x8301;
inline constexpr win::UINT kViewHandleMessage = 0x8302;
inline constexpr win::UINT kViewClosedMessage = 0x8303;
inline constexpr win::UINT kViewCanCloseMessage = 0x8305;

inline constexpr win::UINT kHelpRequestMessage = 1296;
inline constexpr win::UINT kApplySkinMessage = 1303;
inline constexpr win::UINT kRunOnMainThreadMessage = 1366;
inline constexpr win::UINT kModuleFormCloseMessage = 1331;
inline constexpr win::UINT kModuleFormQuitMessage = 1280;
inline constexpr win::UINT kHostNotifyMessage = 1334;
inline constexpr win::UINT kModuleOwnerMessage = 1335;
inline constexpr win::UINT kModuleFormIdMessage = 0x0400 + 0x310;
inline constexpr win::LRESULT kModuleFormCloseRefused = 999;

// The size record of kViewEmbedMessage.
struct ViewSize {
  int32_t width;
  int32_t height;
};

using MainThreadProc = int32_t (*)(void* data);

// Command ids of WM_COPYDATA.
inline constexpr uintptr_t kCloseDatabasesCommand = 3026;      // "NeedHint=0;CloseALLDB＝1"
inline constexpr uintptr_t kCompanyManagerCommand = 3330;      // "MsgId=1334;NoNeedFilter=1"
inline constexpr uintptr_t kConfigurationFailedCommand = 3124;  // empty text; the sender then ends
inline constexpr uintptr_t kModuleFormDestroyedCommand = 1302;  // "<function code>|<form id>"
inline constexpr uintptr_t kModuleAreaCommand = 1329;           // "max" or "reset"

// The "no view" answer of the two exports below.
inline constexpr win::HWND kNoView = static_cast<win::HWND>(-1);

// The business-views plug-in's export: a new view for a menu code ("01-04-01-00") with the parameter text,
// as its window handle; -1 when no view is registered for the code. reserved is passed as null.
//   extern "C" M7_EXPORT intptr_t InternalViewCenter(void* reserved, const char* menuCode, const char* params);
inline constexpr char kInternalViewCenterExport[] = "InternalViewCenter";
using InternalViewCenterProc = intptr_t (*)(void* reserved, const char* menuCode, const char* params);

// The view centre's export (libpravik.so): the window of the view for a menu code or a function code
// ("M7300-01-04-01-00"); kNoView when there is none.
inline constexpr char kViewCenterExport[] = "DKDJViewCenter";
using ViewCenterProc = win::HWND (*)(intptr_t handle, const char* code, const char* params);

}  // namespace host
