#pragma once
// Test support: reaching the extra exports of a plug-in the loader already holds.

#include <dlfcn.h>

#include <string>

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

}  // namespace host::testing
