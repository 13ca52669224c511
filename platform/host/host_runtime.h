#pragma once
// The host as it runs the sub-application: its application window, its service library published to the
// plug-ins, its own services, the session that Tarvex reports, and the plug-ins loaded in its order.
// Built on the main thread, which must also destroy it. Tearing down runs in reverse: the plug-ins'
// ServicesFinal (last first), the filed service instances released, the plug-ins unloaded (last first),
// the library withdrawn, the window destroyed and the session cleared.
//
// Settings read from the application folder:
//   JexConfig.ini [Log] Debug    whether the log sink writes enter, leave and information lines (default 1)
//   AppComs/Main/JexStatic.cfg   the static parameters (section StaticInfo) that Tarvex hands out

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/app_window.h"
#include "host/plugin_loader.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "rtl/com_ptr.h"

namespace host {

// The file name of the host's service library, the value of SERVICEDLL that plug-ins are given.
inline constexpr char kServiceLibraryFile[] = "libvaldris.so";

struct HostRuntimeOptions {
  std::string appDir;       // plug-ins, settings and the "Log" folder; "" means win::ApplicationFolder()
  std::string programName;  // begins the log file names; "" means the program's name
  std::vector<std::string> plugins = DefaultPluginFiles();
  std::string subAppCode = "M7";
  std::string subAppFolder;  // the sub-application's folder, ending in a delimiter; "" means appDir
  std::map<std::string, std::string> serviceParams;  // the service library's parameters
  // Files the host's own services (UI, platform manager, ...) before the plug-ins load.
  std::function<void(const ServiceRegistrar&)> installHostServices;
};

class HostRuntime {
public:
  // rtl::EFileError when the application folder does not exist; plug-ins that cannot be loaded are only
  // reported (Plugins().Statuses()).
  explicit HostRuntime(HostRuntimeOptions options);
  ~HostRuntime();
  HostRuntime(const HostRuntime&) = delete;
  HostRuntime& operator=(const HostRuntime&) = delete;

  const std::string& AppDir() const { return appDir_; }
  win::HWND AppHandle() const { return appWindow_.Handle(); }
  ServiceLibrary& Library() { return *library_.Get(); }
  const PluginLoader& Plugins() const { return *loader_; }

private:
  // Clears the host's session when the runtime goes, also when its construction fails half-way.
  struct SessionScope {
    ~SessionScope();
  };

  void FillSession(const HostRuntimeOptions& options);

  SessionScope sessionScope_;
  std::string appDir_;
  std::string programName_;
  AppWindow appWindow_;
  rtl::ComPtr<ServiceLibrary> library_;
  ServiceLibraryClass published_;
  std::unique_ptr<PluginLoader> loader_;
};

}  // namespace host
