/*
 * Works out which sub-application the module belongs to and passes messages to the host's main
 * frame. The module's file path leads to a code, and the folder and record are looked up by that
 * code. The senders look the frame up again on each call and use SendMessage, so they return only
 * after the frame has handled the message.
 */
#include "common/host_window.h"

#include <cstring>
#include <vector>

#include "common/host_protocol.h"
#include "host/tarvex/tarvex.h"
#include "win/copy_data.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/module.h"
#include "win/window.h"

namespace common {

std::string GetModuleFileNameStr() {
  // The address of a function in this module selects the module, so the result is the plug-in's
  // file and not the host's executable.
  return win::GetModuleFileName(win::HInstanceOf(reinterpret_cast<const void*>(&GetModuleFileNameStr)));
}

std::string GetSubAppCodeOfModule() {
  if (const host::SubAppRecord* record = GetSubAppMoudleByPath(GetModuleFileNameStr().c_str())) return record->Code();
  std::string code;
  GetCurSubAppCode(&code);
  return code;
}

std::string GetSubAppFolder() {
  std::string code = GetSubAppCodeOfModule();
  std::string folder;
  if (!code.empty()) GetSubAppPath(code.c_str(), &folder);
  return folder;
}

const host::SubAppRecord* GetSubAppRecord() {
  std::string code = GetSubAppCodeOfModule();
  return code.empty() ? nullptr : GetpSubAppInfo(code.c_str());
}

int32_t GetSubAppRecordValue() {
  const host::SubAppRecord* record = GetSubAppRecord();
  return record != nullptr ? record->number : 0;
}

win::HWND MainFrameWindow() {
  win::HWND frame = GetMainFrameHandle();
  return frame != 0 ? frame : win::FindWindow("Tfrm_MainFrame", "");
}

void SendToMainFrame(win::UINT message) {
  if (win::HWND frame = MainFrameWindow()) win::SendMessage(frame, message, 0, 0);
}

win::LRESULT SendToMainFrameEx(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  win::HWND frame = MainFrameWindow();
  // A frame that itself answers -1 cannot be told from a missing frame.
  return frame != 0 ? win::SendMessage(frame, message, wParam, lParam) : -1;
}

win::LRESULT SendProcToMainFrame(MainFrameProc proc, void* data) {
  return SendToMainFrameEx(kRunProcMessage, reinterpret_cast<win::WPARAM>(proc), reinterpret_cast<win::LPARAM>(data));
}

void SendCopyDataToMainFrame(uintptr_t id, const std::string& text) {
  win::HWND frame = MainFrameWindow();
  if (frame == 0) return;
  // The extra byte is the terminating zero and counts in cbData: "abc" sends 4 bytes.
  std::vector<char> buffer(text.size() + 1, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  win::COPYDATASTRUCT data;
  data.dwData = id;
  data.cbData = static_cast<win::DWORD>(buffer.size());
  data.lpData = buffer.data();
  win::SendMessage(frame, win::WM_COPYDATA, ApplicationHandle(), reinterpret_cast<win::LPARAM>(&data));
}

}  // namespace common
