#pragma once
// Loads the plug-ins from the application folder the way the host does. Each file in turn is opened, its
// five host-protocol exports (plugin_protocol.h) are bound, and it is started with SetAppHandle,
// SetServiceFactory and ServicesInit before the next file is opened, so a plug-in loaded later finds the
// services of the earlier ones. A file that is missing, cannot be loaded, lacks an export, or whose
// protocol call raises is reported in its status (and as an error line in the log when one is given),
// is not kept, and the others still load.
//
// At the end FinalizeAll calls ServicesFinal from the last plug-in to the first, and UnloadAll drops what
// is left of each plug-in's classes from the class list and unloads the files, last first. The host
// releases the service instances between the two, as they run the plug-ins' code.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/debugger_intf.h"
#include "host/named_class_list.h"
#include "host/plugin_library.h"
#include "host/plugin_protocol.h"
#include "host/service_factory_intf.h"
#include "rtl/class_ref.h"
#include "win/types.h"

namespace host {

// The host's plug-ins in its load order: Carravel, Velquor, Ostrane, Pellidor.
const std::vector<std::string>& DefaultPluginFiles();

struct PluginContext {
  std::string folder;                         // where the plug-in files lie
  win::HWND appHandle = 0;                    // handed to SetAppHandle
  IServiceFactory* serviceFactory = nullptr;  // handed to SetServiceFactory
  std::string servicesInitParams;             // handed to ServicesInit ("SERVICEDLL=...")
  NamedClassList* classList = nullptr;        // cleaned of an unloaded plug-in's classes
  IDebugger* log = nullptr;                   // receives an error line per plug-in not loaded
};

struct PluginStatus {
  std::string file;
  std::string path;
  bool loaded = false;
  std::string error;  // why it was not loaded
};

class PluginLoader {
public:
  explicit PluginLoader(PluginContext context);
  // FinalizeAll and UnloadAll, when not done yet.
  ~PluginLoader();
  PluginLoader(const PluginLoader&) = delete;
  PluginLoader& operator=(const PluginLoader&) = delete;

  // Loads the files in order; returns the status of every file asked for so far.
  const std::vector<PluginStatus>& Load(const std::vector<std::string>& files);
  const std::vector<PluginStatus>& Statuses() const { return statuses_; }
  // The paths of the plug-ins loaded and not unloaded, in load order.
  std::vector<std::string> LoadedPaths() const;

  // Asks each started plug-in, in load order, for the class filed under name; the first class wins.
  // Null when none has it; then *why (when given) holds the plug-ins' answers.
  const rtl::ClassRef* FindServiceClass(const std::string& name, std::string* why = nullptr) const;

  // The export of the first loaded plug-in, in load order, that has it; null when none has. *file (when
  // given) receives that plug-in's file name.
  void* FindExport(const std::string& name, std::string* file = nullptr) const;
  // The export of the loaded plug-in of that file name (two plug-ins may export one name); null when it
  // has none or is not loaded.
  void* FindExportIn(const std::string& file, const std::string& name) const;

  void FinalizeAll();
  void UnloadAll();

private:
  struct Exports {
    SetAppHandleProc setAppHandle = nullptr;
    SetServiceFactoryProc setServiceFactory = nullptr;
    ServicesInitProc servicesInit = nullptr;
    GetServiceClassProc getServiceClass = nullptr;
    ServicesFinalProc servicesFinal = nullptr;
  };
  struct Plugin {
    std::string file;
    std::unique_ptr<PluginLibrary> library;
    Exports exports;
    bool started = false;  // ServicesInit done and ServicesFinal not yet
  };

  PluginStatus LoadOne(const std::string& file);
  static bool BindExports(const PluginLibrary& library, Exports& exports, std::string& error);
  void Start(Plugin& plugin);
  // ServicesFinal, once per start.
  void Finalize(Plugin& plugin);
  void Unload(Plugin& plugin);

  const PluginContext context_;
  std::vector<PluginStatus> statuses_;
  mutable std::mutex mutex_;  // guards plugins_ against lookups from other threads
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace host
