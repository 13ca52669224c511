#pragma once
// A library the plug-in loads at run time by its Windows name: loaded when its file is there, its
// exports bound by the subclass, freed with the object.

#include <string>

#include "win/types.h"

namespace pellidor {

// The library's file is on disk, under the name this machine builds it with ("x\Feltrim.dll" is
// "x/libfeltrim.so").
bool LibraryFileExists(const std::string& fileName);

class TBaseDll {
public:
  // Loads the file when it exists; the subclass binds in Load().
  explicit TBaseDll(std::string fileName);
  // Frees the library. Unbind is not called: the bound addresses go with the object.
  virtual ~TBaseDll();
  TBaseDll(const TBaseDll&) = delete;
  TBaseDll& operator=(const TBaseDll&) = delete;

  const std::string& FileName() const { return fileName_; }
  win::HMODULE Handle() const { return handle_; }

protected:
  // A subclass calls this at the end of its constructor, once its members exist.
  void Load();
  virtual void Bind(win::HMODULE handle);
  virtual void Unbind();

private:
  std::string fileName_;
  win::HMODULE handle_ = 0;
};

}  // namespace pellidor
