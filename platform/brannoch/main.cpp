// Brannoch, the child process of Carravel: serves its parent's calls over the named pipe given by "pid="
// on a thread of its own, while the main thread runs its main window (message 2027 connects the
// asynchronous pipe, whose posts run in parallel).

#include <malloc.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "async_session.h"
#include "child_session.h"
#include "host_watch.h"
#include "http_methods.h"
#include "main_window.h"
#include "method_table.h"

int main(int argc, char** argv) {
  const std::string pipeName = brannoch::PipeNameFromArguments(argc, argv);
  if (pipeName.empty()) return 2;
  const brannoch::HostWatch host(getppid());
  // Bodies of many megabytes pass through on every call: their memory stays with the process for the next
  // call instead of going back to the system and being faulted in again.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  brannoch::AsyncSession async(pipeName + "_Async");
  brannoch::MainWindow window(async);
  brannoch::PipeNotifier notifier;
  auto http = std::make_shared<brannoch::HttpMethodsState>();
  http->notifier = &notifier;
  http->mainWindow = static_cast<int64_t>(window.Handle());
  brannoch::MethodTable methods = brannoch::StandardMethods();
  brannoch::AddHttpMethods(methods, http);
  int code = 0;
  std::thread session([&] {
    code = brannoch::RunChildSession(pipeName, methods, &notifier, static_cast<int32_t>(window.Handle()));
    window.Quit();
  });
  window.RunUntilQuit();
  session.join();
  return code;
}
