/*
 * Opens a shared library with dlopen, looks up its symbols, and tells by load address whether a
 * pointer lies in it.
 */
#include "host/plugin_library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

namespace host {

namespace {

const void* BaseOf(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& path, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = "file not found: " + path;
    return nullptr;
  }
  // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at some later call
  // into the plug-in.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason");
    return nullptr;
  }
  return std::unique_ptr<PluginLibrary>(new PluginLibrary(path, handle));
}

PluginLibrary::PluginLibrary(std::string path, void* handle)
    : path_(std::move(path)), handle_(handle), base_(nullptr) {
  link_map* map = nullptr;
  // l_ld points into the library's own mapping, so dladdr gives the same base for it as for the
  // addresses Holds is asked about. Without a base, Holds answers false to everything.
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) base_ = BaseOf(map->l_ld);
}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

void* PluginLibrary::Symbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

bool PluginLibrary::Holds(const void* address) const {
  return base_ != nullptr && BaseOf(address) == base_;
}

}  // namespace host
