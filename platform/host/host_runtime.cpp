/*
 * Brings up a host session in the constructor and takes it down in the destructor. The folder
 * check, window, library and its publication come first; then the session record is filled, the
 * host's services are filed and the plug-ins load last, so that what they ask for on loading is in
 * place. Two lookups lead from the library and from the process-wide HostState back into the
 * loader, and the destructor withdraws both before the loader is freed.
 */
#include "host/host_runtime.h"

#include <filesystem>

#include "host/host_state.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "win/path.h"

namespace host {

namespace {

std::string ExistingFolder(const std::string& folder) {
  std::error_code ignored;
  // With the error_code form, a folder that cannot be examined counts as not found, so callers get
  // EFileError instead of a filesystem exception.
  if (!std::filesystem::is_directory(folder, ignored)) {
    throw rtl::EFileError("Application folder not found: " + folder);
  }
  return folder;
}

// The program's file name without its extension ("m7host").
std::string ProgramName() {
  return win::ChangeFileExt(win::ExtractFileName(win::RunningProgramPath()), "");
}

std::string Join(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

DebuggerSettings LogSettings(const std::string& appDir, const std::string& programName) {
  DebuggerSettings settings;
  settings.logFolder = Join(appDir, "Log");
  settings.programName = programName;
  settings.enabled = rtl::IniFile(Join(appDir, "JexConfig.ini")).ReadBool("Log", "Debug", true);
  return settings;
}

}  // namespace

HostRuntime::SessionScope::~SessionScope() { HostState::Instance().Reset(); }

// Members are built in the order the class declares them: appWindow_ needs programName_, and the
// library's log settings need both appDir_ and programName_.
HostRuntime::HostRuntime(HostRuntimeOptions options)
    : appDir_(ExistingFolder(options.appDir.empty() ? win::ApplicationFolder() : options.appDir)),
      programName_(options.programName.empty() ? ProgramName() : options.programName),
      appWindow_(programName_),
      library_(new ServiceLibrary(LogSettings(appDir_, programName_))),
      published_(*library_) {
  FillSession(options);
  library_->SetSubAppCode(options.subAppCode);
  library_->SetParams(options.serviceParams);
  if (options.installHostServices) options.installHostServices(library_->Registrar());

  PluginContext context;
  context.folder = appDir_;
  context.appHandle = appWindow_.Handle();
  context.serviceFactory = library_.Get();
  context.servicesInitParams = "SERVICEDLL=" + Join(appDir_, kServiceLibraryFile);
  context.classList = &library_->ClassList();
  context.log = &library_->Log();
  loader_ = std::make_unique<PluginLoader>(std::move(context));
  PluginLoader* loader = loader_.get();
  library_->SetServiceClassLookup([loader](const std::string& name) { return loader->FindServiceClass(name); });
  HostState::Instance().SetPluginExportLookup([loader](const std::string& name) { return loader->FindExport(name); });
  loader_->Load(options.plugins);
}

void HostRuntime::FillSession(const HostRuntimeOptions& options) {
  HostState& state = HostState::Instance();
  state.SetAppHandle(appWindow_.Handle());
  state.SetAppPath(appDir_);
  state.SetCurSubAppCode(options.subAppCode);
  state.SetStaticParamsFile(Join(appDir_, "AppComs/Main/JexStatic.cfg"));
  SubAppInfo subApp;
  subApp.code = options.subAppCode;
  // AppPath() stands in rather than appDir_ because it ends in "/", which SetAppPath above has
  // seen to.
  subApp.folder = options.subAppFolder.empty() ? state.AppPath() : options.subAppFolder;
  for (const auto& file : options.plugins) subApp.modulePaths.push_back(Join(appDir_, file));
  state.SubApps().Add(subApp);
}

HostRuntime::~HostRuntime() {
  HostState::Instance().SetPluginExportLookup(nullptr);
  loader_->FinalizeAll();
  library_->ReleaseInstances();
  loader_->UnloadAll();
  // Kept until now so that service classes can still be looked up while the plug-ins finalize and
  // unload.
  library_->SetServiceClassLookup(nullptr);
}

}  // namespace host
