// A second process with windows, for the tests of messages between processes. Usage:
//   win_window_peer_helper <count>
// Creates count windows, writes their handles on one line to stdout, then runs its message loop:
//   sent WM_USER+1 (w, l)        answers w * 1000 + l
//   sent WM_COPYDATA             answers dwData * 1000000 + the sum of the bytes
//   sent WM_USER+3 (window, l)   sends WM_USER+4 (l) back to the caller's window, answers its answer + 1
//   posted WM_USER+2 (w, l)      writes "posted w l" to stdout
//   sent WM_USER+5               answers the process that sent it
//   sent WM_USER+6 (w)           answers w (ReplyMessage) and at once ends the process (exit code 3)
//   posted WM_CLOSE              ends the loop (exit status 0)
// It takes these from other processes; any other message (but WM_NULL) it keeps to itself.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win/copy_data.h"
#include "win/message_filter.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/process.h"
#include "win/thread_ids.h"
#include "win/window.h"
#include "win/window_class.h"

using namespace win;

namespace {

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 1:
      return static_cast<LRESULT>(wParam * 1000) + lParam;
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      LRESULT sum = 0;
      for (DWORD i = 0; i < copy->cbData; ++i) sum += static_cast<const unsigned char*>(copy->lpData)[i];
      return static_cast<LRESULT>(copy->dwData) * 1000000 + sum;
    }
    case WM_USER + 3:
      return SendMessage(static_cast<HWND>(wParam), WM_USER + 4, static_cast<WPARAM>(lParam), 0) + 1;
    case WM_USER + 5:
      return static_cast<LRESULT>(InSendMessageFromProcess());
    case WM_USER + 6:
      ReplyMessage(static_cast<LRESULT>(wParam));
      TerminateProcess(OpenProcess(GetCurrentProcessId()), 3);
      return 0;
    case WM_USER + 2:
      std::printf("posted %lu %ld\n", static_cast<unsigned long>(wParam), static_cast<long>(lParam));
      std::fflush(stdout);
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  WNDCLASS wc;
  wc.lpfnWndProc = &PeerProc;
  wc.lpszClassName = "M7WindowPeer";
  if (!RegisterClass(wc)) return 3;
  for (UINT message : {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 5, WM_USER + 6, WM_CLOSE}) ChangeWindowMessageFilter(message, MSGFLT_ADD);
  const int count = std::atoi(argv[1]);
  std::string handles;
  for (int i = 0; i < count; ++i) {
    HWND hwnd = CreateWindow("M7WindowPeer", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    if (!hwnd) return 3;
    handles += std::to_string(hwnd) + " ";
  }
  std::printf("%s\n", handles.c_str());
  std::fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0) > 0) DispatchMessage(&msg);
  return 0;
}
