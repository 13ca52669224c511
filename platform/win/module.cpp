#include "win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "rtl/strings.h"
#include "win/binary_name.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/regular_file.h"

namespace win {

namespace {

thread_local std::string lastLoadMessage;

struct Module {
  void* dl = nullptr;
  std::string path;
  unsigned loadCount = 0;  // LoadLibrary calls not yet freed; each holds one dlopen reference
  bool pinned = false;     // holds one more reference for the life of the process
};

// A module found in the process rather than loaded by us holds no reference, so that asking which module
// some code belongs to never keeps a plug-in loaded; its symbols are looked up while it is still there.
bool IsBorrowed(const Module& module) { return module.loadCount == 0 && !module.pinned; }

bool IsStillLoaded(const Module& module) {
  void* dl = dlopen(module.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (dl == nullptr) return false;
  dlclose(dl);
  return true;
}

// Still loaded, and not unloaded and loaded again since (a new load may get another handle).
bool IsSameLoad(const Module& module) {
  void* dl = dlopen(module.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (dl == nullptr) return false;
  dlclose(dl);
  return dl == module.dl;
}

std::optional<void*> BorrowedSymbol(const Module& module, const std::string& name) {
  void* dl = dlopen(module.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (dl == nullptr) return std::nullopt;
  void* symbol = dlsym(dl, name.c_str());
  dlclose(dl);
  return symbol;
}

// The modules known by id. Loads and unloads run under the table's lock too: the loader orders one
// load's static objects against an unload's and the next load's at the same addresses under a lock of its
// own, which the thread sanitizer cannot see. The lock is recursive, since a library's constructors and
// destructors may call back into this table.
class ModuleTable {
public:
  // dlopen of one LoadLibrary, whose reference the table keeps; none when dlopen failed (dlerror() tells).
  std::optional<HMODULE> Load(const std::string& path) {
    std::lock_guard lock(mutex_);
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl == nullptr) return std::nullopt;
    const HMODULE id = FindLocked(dl, path).value_or(0);
    if (id != 0) {
      ++modules_[id].loadCount;
      return id;
    }
    return InsertLocked(Module{dl, path, 1, false});
  }

  // A module found in the process, with the reference got from RTLD_NOLOAD, which is closed here: the
  // table keeps none.
  HMODULE AddFound(void* dl, const std::string& path) {
    std::lock_guard lock(mutex_);
    const HMODULE id = FindLocked(dl, path).value_or(0);
    dlclose(dl);
    if (id != 0) return id;
    DropUnloadedLocked();
    return InsertLocked(Module{dl, path, 0, false});
  }

  // Drops the reference of one LoadLibrary; false for an unknown id.
  bool Release(HMODULE id) {
    std::lock_guard lock(mutex_);
    auto it = modules_.find(id);
    if (it == modules_.end()) return false;
    Module& module = it->second;
    if (module.loadCount == 0) return true;  // nothing loaded through us: the module stays
    --module.loadCount;
    void* dl = module.dl;
    if (module.loadCount == 0 && !module.pinned) modules_.erase(it);
    dlclose(dl);
    return true;
  }

  // dlsym under the lock, so that no FreeLibrary can unload the module meanwhile.
  std::optional<void*> Symbol(HMODULE id, const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = modules_.find(id);
    if (it == modules_.end()) return std::nullopt;
    const Module& module = it->second;
    if (IsBorrowed(module)) return BorrowedSymbol(module, name);
    return dlsym(module.dl, name.c_str());
  }

  std::optional<Module> Find(HMODULE id) {
    std::lock_guard lock(mutex_);
    auto it = modules_.find(id);
    if (it == modules_.end()) return std::nullopt;
    return it->second;
  }

  // A module of that file name, in any folder.
  HMODULE FindByFileName(const std::string& fileName) {
    std::lock_guard lock(mutex_);
    for (auto it = modules_.begin(); it != modules_.end();) {
      if (IsBorrowed(it->second) && !IsStillLoaded(it->second)) {
        it = modules_.erase(it);
      } else if (rtl::SameText(ExtractFileName(it->second.path), fileName)) {
        return it->first;
      } else {
        ++it;
      }
    }
    return 0;
  }

  HMODULE Program() {
    std::lock_guard lock(mutex_);
    if (program_ == 0) program_ = InsertLocked(Module{dlopen(nullptr, RTLD_NOW), RunningProgramPath(), 0, true});
    return program_;
  }

private:
  // A handle value can come back for another library once a module is unloaded, so the path must match too.
  std::optional<HMODULE> FindLocked(void* dl, const std::string& path) const {
    for (const auto& [id, module] : modules_) {
      if (module.dl == dl && module.path == path) return id;
    }
    return std::nullopt;
  }

  // Forgets the modules found earlier that have been unloaded since; otherwise a plug-in that the host
  // loads and unloads again and again would leave one entry per load.
  void DropUnloadedLocked() {
    std::erase_if(modules_, [](const auto& entry) { return IsBorrowed(entry.second) && !IsSameLoad(entry.second); });
  }

  HMODULE InsertLocked(Module module) {
    nextId_ += 0x10000;
    modules_.emplace(nextId_, std::move(module));
    return nextId_;
  }

  std::recursive_mutex mutex_;
  std::map<HMODULE, Module> modules_;
  HMODULE nextId_ = 0;
  HMODULE program_ = 0;
};

ModuleTable& LoadedModules() {
  static ModuleTable* table = new ModuleTable;  // never destroyed: libraries may unload during exit
  return *table;
}

// The loader's record of the module holding address, or nullptr.
const link_map* LinkMapOf(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return nullptr;
  return map;
}

bool IsProgram(const link_map* map) { return map->l_name == nullptr || map->l_name[0] == '\0'; }

// The folder of the module holding address ("" when none does).
std::string ModuleFolderOf(const void* address) {
  const link_map* map = LinkMapOf(address);
  if (map == nullptr) return {};
  return ExtractFilePath(IsProgram(map) ? RunningProgramPath() : std::string(map->l_name));
}

// The files a name may stand for, in the order they are tried.
std::vector<std::string> CandidateFiles(const std::string& name, const std::string& callerFolder) {
  const std::string fileName = ExtractFileName(name);
  const std::string folderPart = ExtractFilePath(name);
  std::vector<std::string> folders;
  if (folderPart.empty()) {
    if (!callerFolder.empty()) folders.push_back(callerFolder);
    if (ApplicationFolder() != callerFolder) folders.push_back(ApplicationFolder());
  } else {
    folders.push_back(ResolvePathFrom(folderPart, callerFolder.empty() ? ApplicationFolder() : callerFolder));
  }
  std::vector<std::string> names{LibraryFileName(fileName)};
  if (names[0] != fileName) names.push_back(fileName);
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    for (const std::string& candidate : names) files.push_back(ResolvePathFrom(candidate, folder));
  }
  return files;
}

std::optional<std::string> FindLibraryFile(const std::string& name, const std::string& callerFolder) {
  for (const std::string& file : CandidateFiles(name, callerFolder)) {
    if (IsRegularFile(file)) return file;
  }
  return std::nullopt;
}

HMODULE NoModule(DWORD error) {
  SetLastError(error);
  return 0;
}

HMODULE LoadFrom(const std::string& name, const std::string& callerFolder) {
  if (name.empty()) return NoModule(ERROR_INVALID_PARAMETER);
  const auto file = FindLibraryFile(name, callerFolder);
  if (!file) {
    lastLoadMessage = "no library file for " + name;
    return NoModule(ERROR_MOD_NOT_FOUND);
  }
  const auto loaded = LoadedModules().Load(*file);
  if (!loaded) {
    const char* message = dlerror();
    lastLoadMessage = message != nullptr ? message : "cannot load " + *file;
    // A dependency that cannot be found reads as a missing module, as on Windows.
    const bool missingDependency = lastLoadMessage.find("cannot open shared object file") != std::string::npos;
    return NoModule(missingDependency ? ERROR_MOD_NOT_FOUND : ERROR_BAD_EXE_FORMAT);
  }
  lastLoadMessage.clear();
  return *loaded;
}

HMODULE FindLoaded(const std::string& name, const std::string& callerFolder) {
  if (name.empty()) return LoadedModules().Program();
  if (ExtractFilePath(name).empty()) {
    if (const HMODULE id = LoadedModules().FindByFileName(LibraryFileName(name))) return id;
    if (const HMODULE id = LoadedModules().FindByFileName(name)) return id;
  }
  for (const std::string& file : CandidateFiles(name, callerFolder)) {
    if (!IsRegularFile(file)) continue;
    if (void* dl = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) return LoadedModules().AddFound(dl, file);
  }
  return NoModule(ERROR_MOD_NOT_FOUND);
}

}  // namespace

__attribute__((noinline)) HMODULE LoadLibrary(const std::string& name) {
  return LoadFrom(name, ModuleFolderOf(__builtin_return_address(0)));
}

BOOL FreeLibrary(HMODULE module) {
  if (!LoadedModules().Release(module)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return 1;
}

void* GetProcAddress(HMODULE module, const std::string& procName) {
  const auto symbol = LoadedModules().Symbol(module, procName);
  if (!symbol) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (*symbol == nullptr || procName.empty()) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return *symbol;
}

__attribute__((noinline)) HMODULE GetModuleHandle(const std::string& name) {
  return FindLoaded(name, ModuleFolderOf(__builtin_return_address(0)));
}

std::string GetModuleFileName(HMODULE module) {
  const auto found = LoadedModules().Find(module == 0 ? LoadedModules().Program() : module);
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return {};
  }
  return found->path;
}

HINSTANCE HInstanceOf(const void* address) {
  const link_map* map = address != nullptr ? LinkMapOf(address) : nullptr;
  if (map == nullptr) return NoModule(ERROR_MOD_NOT_FOUND);
  if (IsProgram(map)) return LoadedModules().Program();
  void* dl = dlopen(map->l_name, RTLD_NOW | RTLD_NOLOAD);
  if (dl == nullptr) return NoModule(ERROR_MOD_NOT_FOUND);
  return LoadedModules().AddFound(dl, map->l_name);
}

std::string LastModuleLoadMessage() { return lastLoadMessage; }

}  // namespace win
