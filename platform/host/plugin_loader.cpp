/*
 * Takes each plug-in file through open, bind and start, and at the end through finalize and unload
 * in reverse order. A plug-in enters plugins_ only once its start has succeeded, and lookups go
 * through that list in load order. The mutex is let go before a plug-in's exports or form
 * destructors run, so a lookup made from there does not deadlock. Forms and registered classes
 * must be gone before the library closes, because they point into it.
 */
#include "host/plugin_loader.h"

#include <exception>
#include <filesystem>
#include <type_traits>
#include <utility>

#include "host/plugin_forms.h"

namespace host {

const std::vector<std::string>& DefaultPluginFiles() {
  static const std::vector<std::string> files = {"libcarravel.so", "libvelquor.so", "libostrane.so",
                                                 "libpellidor.so"};
  return files;
}

PluginLoader::PluginLoader(PluginContext context) : context_(std::move(context)) {}

PluginLoader::~PluginLoader() {
  FinalizeAll();
  UnloadAll();
}

const std::vector<PluginStatus>& PluginLoader::Load(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    PluginStatus status = LoadOne(file);
    if (!status.loaded && context_.log != nullptr) {
      context_.log->ErrorA("Plug-in " + file + " not loaded: " + status.error, "", 0);
    }
    statuses_.push_back(std::move(status));
  }
  return statuses_;
}

PluginStatus PluginLoader::LoadOne(const std::string& file) {
  PluginStatus status;
  status.file = file;
  status.path = (std::filesystem::path(context_.folder) / file).string();

  auto plugin = std::make_unique<Plugin>();
  plugin->file = file;
  plugin->library = PluginLibrary::Open(status.path, status.error);
  // Both calls write the error only on failure, and BindExports judges by its being empty. No
  // export has been called yet, so dropping the plug-in just closes the library.
  if (plugin->library == nullptr || !BindExports(*plugin->library, plugin->exports, status.error)) {
    return status;
  }
  try {
    Start(*plugin);
  } catch (const std::exception& error) {
    status.error = std::string("the plug-in failed to start: ") + error.what();
    // The plug-in is not in plugins_ yet, so UnloadAll would never reach it; its forms and classes
    // have to go here, before the library closes.
    Unload(*plugin);
    return status;
  }
  status.loaded = true;
  std::lock_guard lock(mutex_);
  plugins_.push_back(std::move(plugin));
  return status;
}

bool PluginLoader::BindExports(const PluginLibrary& library, Exports& exports, std::string& error) {
  auto bind = [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library.Symbol(name));
    // Only the first missing name is reported; later ones leave error as it is.
    if (slot == nullptr && error.empty()) error = std::string("export ") + name + " missing in " + library.Path();
  };
  bind(exports.setAppHandle, kSetAppHandleExport);
  bind(exports.setServiceFactory, kSetServiceFactoryExport);
  bind(exports.servicesInit, kServicesInitExport);
  bind(exports.getServiceClass, kGetServiceClassExport);
  bind(exports.servicesFinal, kServicesFinalExport);
  return error.empty();
}

void PluginLoader::Start(Plugin& plugin) {
  plugin.exports.setAppHandle(context_.appHandle);
  plugin.exports.setServiceFactory(context_.serviceFactory);
  // Set before ServicesInit, so a start that raises in there still gets ServicesFinal, while one
  // that raises in the two calls above does not.
  plugin.started = true;
  plugin.exports.servicesInit(context_.servicesInitParams.c_str());
}

std::vector<std::string> PluginLoader::LoadedPaths() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> paths;
  for (const auto& plugin : plugins_) paths.push_back(plugin->library->Path());
  return paths;
}

const rtl::ClassRef* PluginLoader::FindServiceClass(const std::string& name, std::string* why) const {
  std::vector<std::pair<std::string, GetServiceClassProc>> askable;
  {
    std::lock_guard lock(mutex_);
    // The procedures are copied out so that they can be called without the lock.
    for (const auto& plugin : plugins_) {
      if (plugin->started) askable.emplace_back(plugin->file, plugin->exports.getServiceClass);
    }
  }
  std::string answers;
  for (const auto& [file, getServiceClass] : askable) {
    std::string error;
    const rtl::ClassRef* cls = nullptr;
    try {
      cls = getServiceClass(name.c_str(), &error);
    } catch (const std::exception& raised) {
      error = raised.what();
    }
    if (cls != nullptr) return cls;
    // Collects one text per plug-in, as in "a.so: unknown; b.so: unknown"; it reaches the caller
    // only when none has the class.
    answers += (answers.empty() ? "" : "; ") + file + ": " + error;
  }
  if (why != nullptr) *why = askable.empty() ? "no plug-in is started" : answers;
  return nullptr;
}

void* PluginLoader::FindExport(const std::string& name, std::string* file) const {
  std::lock_guard lock(mutex_);
  for (const auto& plugin : plugins_) {
    if (plugin->library == nullptr) continue;
    void* symbol = plugin->library->Symbol(name);
    // dlsym also searches the libraries a plug-in links; only its own export counts.
    if (symbol != nullptr && plugin->library->Holds(symbol)) {
      if (file != nullptr) *file = plugin->file;
      return symbol;
    }
  }
  return nullptr;
}

void* PluginLoader::FindExportIn(const std::string& file, const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (const auto& plugin : plugins_) {
    // file is compared with the name given to Load, not with the full path, and the first match
    // decides even when it lacks the export.
    if (plugin->library == nullptr || plugin->file != file) continue;
    void* symbol = plugin->library->Symbol(name);
    return symbol != nullptr && plugin->library->Holds(symbol) ? symbol : nullptr;
  }
  return nullptr;
}

void PluginLoader::FinalizeAll() {
  std::vector<Plugin*> started;
  {
    std::lock_guard lock(mutex_);
    // Only pointers are taken: the plug-ins stay in plugins_, so their exports and paths can still
    // be looked up until UnloadAll.
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) started.push_back(it->get());
  }
  // Forms left alive go first, while the services their destroy handlers save through are still there.
  for (Plugin* plugin : started) {
    if (plugin->library) FreeFormsOf(*plugin->library);
  }
  for (Plugin* plugin : started) Finalize(*plugin);
}

void PluginLoader::Finalize(Plugin& plugin) {
  {
    std::lock_guard lock(mutex_);
    // Tested and cleared in one step under the lock, so ServicesFinal runs once although both
    // FinalizeAll and Unload come here. From now on FindServiceClass no longer asks this plug-in.
    if (!std::exchange(plugin.started, false)) return;
  }
  try {
    plugin.exports.servicesFinal();
  } catch (const std::exception& error) {
    if (context_.log != nullptr) context_.log->ErrorA("ServicesFinal of " + plugin.file + ": " + error.what(), "", 0);
  }
}

void PluginLoader::UnloadAll() {
  std::vector<std::unique_ptr<Plugin>> unloading;
  {
    std::lock_guard lock(mutex_);
    // With the list emptied first, lookups find none of these plug-ins while they are being
    // unloaded, and a second call has nothing to do.
    unloading.swap(plugins_);
  }
  // Every plug-in's forms go before any library is unmapped: a form of one may hold controls of another.
  for (auto it = unloading.rbegin(); it != unloading.rend(); ++it) {
    if ((*it)->library) FreeFormsOf(*(*it)->library);
  }
  for (auto it = unloading.rbegin(); it != unloading.rend(); ++it) Unload(**it);
}

void PluginLoader::Unload(Plugin& plugin) {
  if (plugin.library) FreeFormsOf(*plugin.library);
  Finalize(plugin);
  // Must come before reset(): Holds works on the open library, and the list would otherwise keep
  // references into unmapped memory.
  if (context_.classList != nullptr) {
    const PluginLibrary& library = *plugin.library;
    context_.classList->RemoveClassesIf([&](const rtl::ClassRef* cls) { return library.Holds(cls); });
  }
  plugin.library.reset();
}

}  // namespace host
