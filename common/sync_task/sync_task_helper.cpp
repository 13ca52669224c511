#include "common/sync_task/sync_task_helper.h"

#include "common/sync_task/sync_task_mgr.h"
#include "common/sync_task/sync_workers.h"
#include "rtl/clock.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "vcl/kernel/application.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/wait.h"
#include "win/window.h"
#include "win/window_class.h"

namespace common {

namespace {

constexpr char kSyncWindowClass[] = "TSyncTaskWindow";
constexpr uint32_t kWaitSliceMs = 100;

// The class's own procedure is the platform's default one, so the class outlives no plug-in code; each
// window is subclassed by its runner and destroyed with it.
win::HWND MakeHiddenWindow() {
  win::WNDCLASS wc;
  if (!win::GetClassInfo(0, kSyncWindowClass, &wc)) {
    wc = win::WNDCLASS{};
    wc.lpfnWndProc = &win::DefWindowProc;
    wc.lpszClassName = kSyncWindowClass;
    win::RegisterClass(wc);
  }
  const win::HWND hwnd = win::CreateWindowEx(0, kSyncWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
  if (!hwnd) throw rtl::Exception("Error creating the task runner's window");
  return hwnd;
}

// The caller and the worker both hold the event; whichever ends last closes it.
struct SharedEvent {
  // Made signalled and reset at once, as the worker's end is awaited on a fresh event.
  SharedEvent() : handle(win::CreateEvent(win::FALSE, win::TRUE)) { win::ResetEvent(handle); }
  ~SharedEvent() { win::CloseHandle(handle); }
  SharedEvent(const SharedEvent&) = delete;
  SharedEvent& operator=(const SharedEvent&) = delete;

  const win::HANDLE handle;
};

}  // namespace

TSyncTaskHelper::TSyncTaskHelper(uint8_t syncType) : syncType_(syncType), window_(MakeHiddenWindow()) {
  win::SetWindowLongPtr(window_, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
  win::SetWindowLongPtr(window_, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&WindowProc));
}

TSyncTaskHelper::~TSyncTaskHelper() { win::DestroyWindow(window_); }

win::LRESULT TSyncTaskHelper::WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                         win::LPARAM lParam) {
  auto* helper = reinterpret_cast<TSyncTaskHelper*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  if (message != kRestartSyncTimeoutMessage || helper == nullptr) {
    return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
  helper->startTick_ = rtl::GetTickCount();
  return 0;
}

bool TSyncTaskHelper::TimedOut() const {
  // Unsigned, so that the tick counter wrapping round during the wait changes nothing.
  const uint32_t waited = rtl::GetTickCount() - startTick_;
  return static_cast<int64_t>(waited) > static_cast<int64_t>(timeout_);
}

int32_t TSyncTaskHelper::Execute() {
  resultCode_ = -1;
  startTick_ = rtl::GetTickCount();
  if (syncType_ > 1) {
    resultCode_ = -3;
    message_ = rtl::Format("参数错误，请检查 FsyncType 参数值：[%d]", {static_cast<int32_t>(syncType_)});
    return resultCode_;
  }
  if (syncType_ == 1) task_ = GetSyncTaskMgr().NewTask(method_);
  if (task_ == nullptr) throw rtl::Exception("The task runner has no task to run");
  const auto event = std::make_shared<SharedEvent>();
  StartSyncWorker([task = task_, event] {
    RunSyncTask(*task);
    win::SetEvent(event->handle);
  });
  bool signalled = false;
  do {
    signalled = win::WaitForSingleObject(event->handle, kWaitSliceMs) == win::WAIT_OBJECT_0;
    vcl::Application->ProcessMessages();
  } while (!signalled && !TimedOut());
  if (!signalled) {
    resultCode_ = -2;
    message_ = rtl::Format("执行类 [%s] 中的方法超时，当前设置的超时时间 [%d ms]", {task_->ClassName(), timeout_});
    return resultCode_;
  }
  message_ = task_->Message();
  resultCode_ = task_->ResultCode();
  if (syncType_ == 1) {
    GetSyncTaskMgr().RemoveTask(task_);
    task_.reset();
  }
  return resultCode_;
}

}  // namespace common
