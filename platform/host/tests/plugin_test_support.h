#pragma once
// Test support: a service library with a plug-in loader as the host sets them up, and reaching the extra
// exports of a plug-in the loader already holds.

#include <dlfcn.h>

#include <memory>
#include <string>

#include "host/plugin_loader.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "rtl/com_ptr.h"
#include "rtl/tests/test_files.h"

namespace host::testing {

// The export of the already loaded library file, or null when it is not loaded or lacks the export.
template <class Function>
Function LoadedExport(const std::string& path, const char* name) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  auto function = reinterpret_cast<Function>(dlsym(handle, name));
  dlclose(handle);  // only the count NOLOAD added; the loader keeps the library
  return function;
}

// The host's side of loading plug-ins from the bin folder: a service library logging into a temporary
// folder, its published window class and a loader whose context names them.
struct PluginTestHost {
  explicit PluginTestHost(win::HWND appHandle)
      : library(rtl::MakeCom<ServiceLibrary>(DebuggerSettings{folder.Path() + "/Log", "test", true})),
        published(*library) {
    context.folder = M7_BIN_DIR;
    context.appHandle = appHandle;
    context.serviceFactory = library.Get();
    context.servicesInitParams = "SERVICEDLL=/opt/m7/libvaldris.so";
    context.classList = &library->ClassList();
    context.log = &library->Log();
    loader = std::make_unique<PluginLoader>(context);
  }

  rtl::testing::TempFolder folder;
  rtl::ComPtr<ServiceLibrary> library;
  ServiceLibraryClass published;
  PluginContext context;  // what the loader was given, for a fresh loader
  std::unique_ptr<PluginLoader> loader;
};

}  // namespace host::testing
