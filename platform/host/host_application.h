#pragma once
// The host program as it starts: the application folder made the session's (win::ApplicationFolder,
// the layout folder resources/forms, forms taking their layouts from it), the host's settings read from resources/config/host.ini, the host
// runtime started with the host's own services filed in its service library, the view centre opened and
// the main frame made; a file dialog that cannot be shown is told in the UI service's warning box. Used
// by m7host and by tests that start the host the way it does. Built on the main thread, which must also
// destroy it; torn down in reverse.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/host_config.h"
#include "host/host_runtime.h"
#include "host/host_services.h"
#include "host/main_frame.h"
#include "host/view_center.h"
#include "vcl/controls/open_dialog.h"

namespace host {

// Where the host's settings lie in the application folder.
inline constexpr char kHostSettingsFile[] = "resources/config/host.ini";
inline constexpr char kLayoutFolder[] = "resources/forms";

struct HostApplicationOptions {
  std::string appDir;       // "" means win::ApplicationFolder()
  std::string programName;  // "" means the program's name
  std::vector<std::string> plugins = DefaultPluginFiles();
  // Changes the settings before the services are made from them (the current company of a scenario).
  std::function<void(HostConfig&)> adjustConfig;
};

class HostApplication {
public:
  // rtl::EFileError when the folder or its settings file is missing; a missing view centre or plug-in is
  // only reported (ViewCenterError, Runtime().Plugins()).
  explicit HostApplication(HostApplicationOptions options);
  ~HostApplication();
  HostApplication(const HostApplication&) = delete;
  HostApplication& operator=(const HostApplication&) = delete;

  const HostConfig& Config() const { return config_; }
  HostServices& Services() { return services_; }
  HostRuntime& Runtime() { return *runtime_; }
  TMainFrame& MainFrame() { return *mainFrame_; }
  // Why the view centre could not be opened; "" when it was.
  const std::string& ViewCenterError() const { return viewCenterError_; }

  // The application folder that HostApplicationOptions::appDir names: absolute, with a trailing delimiter.
  static std::string AbsoluteFolder(const std::string& folder);

private:
  // Puts the session's folders back when the application goes, also when its construction fails.
  struct FolderScope {
    explicit FolderScope(const std::string& appDir);
    ~FolderScope();
    std::string appDir;
    std::string previousAppFolder;
    std::string previousLayoutFolder;
    bool installedLayoutBinding = false;
  };

  win::HWND ViewFor(const std::string& menuCode, const std::string& params);

  FolderScope folders_;
  HostConfig config_;
  HostServices services_;
  std::unique_ptr<HostRuntime> runtime_;
  std::unique_ptr<ViewCenter> viewCenter_;
  std::string viewCenterError_;
  TMainFrame* mainFrame_ = nullptr;
  vcl::TFileDialogNoticeHook previousFileDialogNotice_;
};

}  // namespace host
