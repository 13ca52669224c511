#pragma once
// One plug-in library file opened for the loader. This is the only place of the host that calls dlopen;
// it moves to the platform's module loading (win/module.h) once that is available here.

#include <memory>
#include <string>

namespace host {

class PluginLibrary {
public:
  // Opens the file (symbols bound at once, kept local to it); null with the reason in error.
  static std::unique_ptr<PluginLibrary> Open(const std::string& path, std::string& error);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Path() const { return path_; }
  // The exported symbol, or null.
  void* Symbol(const std::string& name) const;
  // Whether the address lies in this library's code or data (a class reference it holds, say).
  bool Holds(const void* address) const;

private:
  PluginLibrary(std::string path, void* handle);

  std::string path_;
  void* handle_;
  const void* base_;  // load address of the library, as dladdr reports it
};

}  // namespace host
