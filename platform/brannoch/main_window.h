#pragma once
// The child's main window: hidden, its handle known to the parent ("idHttp.Fun_GetMainProcMainHD"), which
// sends it message 2027 to have the asynchronous pipe connected. Its messages run on the main thread.

#include "async_session.h"
#include "win/types.h"

namespace brannoch {

class MainWindow {
public:
  explicit MainWindow(AsyncSession& async);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  win::HWND Handle() const { return hwnd_; }
  // Handles the window's messages until Quit is called (from any thread).
  void RunUntilQuit();
  void Quit();

private:
  AsyncSession& async_;
  win::HWND hwnd_ = 0;
  win::DWORD threadId_ = 0;
};

}  // namespace brannoch
