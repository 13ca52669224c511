/*
 * Builds the thread suspended, starts it on request and reports its creation and destruction.
 */
#include "common/jex_thread.h"

#include "rtl/format.h"
#include "win/debug_output.h"

namespace common {

TJexThread::TJexThread(std::string className, std::function<void()> body, bool createSuspended)
    : rtl::Thread(std::move(body), true), className_(std::move(className)) {
  if (!createSuspended) Start();
  win::OutputDebugString(rtl::Format("+ [%s:%d]线程[Suspended:%s]被 创建",
                                     {className_, static_cast<int64_t>(ThreadId()), createSuspended ? "True" : "False"}));
}

TJexThread::~TJexThread() {
  win::OutputDebugString(rtl::Format("- [%s:%d]线程被 销毁", {className_, static_cast<int64_t>(ThreadId())}));
}

}  // namespace common
