#pragma once
// A library loaded for the life of one object.

#include <string>

#include "win/module.h"

namespace win {

class LoadedLibrary {
public:
  explicit LoadedLibrary(const std::string& path) : module_(LoadLibrary(path)) {}
  ~LoadedLibrary() {
    if (module_ != 0) FreeLibrary(module_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  HMODULE Module() const { return module_; }  // 0 when it could not be loaded

private:
  HMODULE module_;
};

}  // namespace win
