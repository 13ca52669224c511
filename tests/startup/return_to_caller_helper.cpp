// Hands back to the caller named by the run-mode file beside this program, in a process of its own: the
// hand-back ends the process it runs in, and starting the caller may start a thread, which a forked copy
// of the threaded test program must not do. Exits 3 when nothing was started.

#include "common/tests/fake_service_library.h"
#include "host/platform_manager.h"
#include "ostrane/company/return_to_caller.h"

int main() {
  auto library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  common::testing::PublishedLibrary published(library);
  auto platform = rtl::MakeCom<host::PlatformManager>(host::HostConfig{});
  library->instances[{host::IPlatformManager::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IPlatformManager*>(platform.Get()));
  ostrane::ReturnToCaller();
  return 3;
}
