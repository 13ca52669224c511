#pragma once
// Loaded libraries, named the way the system names them: "Ostrane.dll" is the shared library
// "libostrane.so" (see binary_name.h).
//
// A bare name is looked for in the folder of the module that calls LoadLibrary (a plug-in finds its
// siblings), then in the application folder. A name with a folder ("C:\..\Ostrane.dll", "plugins/x.dll",
// "/opt/m7/libx.so") goes through ResolvePath, a relative folder taken from the calling module's folder;
// the mapped name is tried first, then the name as given. Libraries are opened with RTLD_NOW|RTLD_LOCAL.
//
// An HMODULE is an id of this library, never a dlopen pointer. Loading a module again gives the same id
// and counts; FreeLibrary unloads it when the count reaches zero, after which the id is stale. A module
// found by GetModuleHandle or HInstanceOf without having been loaded through LoadLibrary (the program, a
// library it links) is kept loaded for the life of the process. Stale or wrong ids fail with
// ERROR_INVALID_HANDLE. All functions are thread-safe.

#include <string>

#include "win/types.h"

namespace win {

// 0 with ERROR_MOD_NOT_FOUND when no such file (or one of its dependencies) exists, ERROR_BAD_EXE_FORMAT
// when the file is not a loadable library, ERROR_INVALID_PARAMETER for an empty name.
HMODULE LoadLibrary(const std::string& name);
BOOL FreeLibrary(HMODULE module);
// The exported symbol, or nullptr with ERROR_PROC_NOT_FOUND (ERROR_INVALID_HANDLE for a bad module).
void* GetProcAddress(HMODULE module, const std::string& procName);

template <typename Function>
Function GetProcAddressAs(HMODULE module, const std::string& procName) {
  return reinterpret_cast<Function>(GetProcAddress(module, procName));
}

// "" is the program itself; otherwise a module already in the process, named as for LoadLibrary
// (a bare name also matches a loaded module of that file name in any folder). Does not count.
// 0 with ERROR_MOD_NOT_FOUND when it is not loaded.
HMODULE GetModuleHandle(const std::string& name);
// The real path of the module's file ("/opt/m7/libostrane.so"), not a Windows name: callers want its
// folder (ExtractFilePath). Module 0 is the program. "" with ERROR_INVALID_HANDLE for a stale id.
std::string GetModuleFileName(HMODULE module);
// The module holding the code or data at address (a library passes one of its own functions to learn
// its instance and folder); 0 with ERROR_MOD_NOT_FOUND when no module holds it.
HINSTANCE HInstanceOf(const void* address);

// The loader's message for the calling thread's last failed LoadLibrary ("" after a success).
std::string LastModuleLoadMessage();

}  // namespace win
