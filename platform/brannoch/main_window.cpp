/*
 * Owns a window of zero size whose user data points at the AsyncSession, and pumps messages until
 * a quit message arrives. The window procedure reads that pointer back to connect the session.
 * Quit posts to the thread that ran the constructor, so RunUntilQuit has to be called on that same
 * thread.
 */
#include "main_window.h"

#include <mutex>

#include "win/message_filter.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/window.h"
#include "win/window_class.h"

namespace brannoch {

namespace {

constexpr char kClassName[] = "TBrannochMainForm";

win::LRESULT MainWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // Null until the constructor has stored the pointer, so messages arriving during CreateWindow
  // fall through to the default handling.
  auto* async = reinterpret_cast<AsyncSession*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  if (message == kConnectAsyncPipe && async) return async->Connect() ? 1 : 0;
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

MainWindow::MainWindow(AsyncSession& async) : async_(async), threadId_(win::GetCurrentThreadId()) {
  static std::once_flag registered;
  std::call_once(registered, [] {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &MainWindowProc;
    wc.lpszClassName = kClassName;
    win::RegisterClass(wc);
  });
  hwnd_ = win::CreateWindow(kClassName, "Brannoch", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  win::SetWindowLongPtr(hwnd_, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(&async_));
  // The parent's one message to this process.
  win::ChangeWindowMessageFilter(kConnectAsyncPipe, win::MSGFLT_ADD);
}

MainWindow::~MainWindow() { win::DestroyWindow(hwnd_); }

void MainWindow::RunUntilQuit() {
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0) > 0) win::DispatchMessage(&msg);
}

// Posted to the thread's queue, not to the window: WM_QUIT makes GetMessage return 0, which ends
// the loop.
void MainWindow::Quit() { win::PostThreadMessage(threadId_, win::WM_QUIT, 0, 0); }

}  // namespace brannoch
