/*
 * Brings up the host in a fixed order: session folders, settings, runtime with its services, view
 * centre, main frame, file dialog hook. Each step uses results of earlier ones, and the destructor
 * goes back through them. FolderScope is the first member, so the old folders return last.
 */
#include "host/host_application.h"

#include <filesystem>

#include "vcl/controls/form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"
#include "win/path.h"

namespace host {

// A relative folder is taken from the process's current directory, and dots are resolved:
// "/opt/x/../m7" gives "/opt/m7/".
std::string HostApplication::AbsoluteFolder(const std::string& folder) {
  std::string chosen = folder.empty() ? win::ApplicationFolder() : folder;
  return win::IncludeTrailingPathDelimiter(std::filesystem::absolute(chosen).lexically_normal().string());
}

// The initialisers note the previous folders before the body replaces them.
HostApplication::FolderScope::FolderScope(const std::string& folder)
    : appDir(AbsoluteFolder(folder)),
      previousAppFolder(win::ApplicationFolder()),
      previousLayoutFolder(vcl::LayoutLibrary::Global().Folder().string()) {
  win::SetApplicationFolder(appDir);
  vcl::LayoutLibrary::Global().SetFolder(appDir + kLayoutFolder);
  // The binding is installed only when no loader exists yet, and the flag makes the destructor
  // remove only what this scope installed.
  if (vcl::GetLayoutLoader() == nullptr) {
    vcl::RegisterStandardClasses();
    vcl::InstallLayoutBinding();
    installedLayoutBinding = true;
  }
}

HostApplication::FolderScope::~FolderScope() {
  if (installedLayoutBinding) vcl::RemoveLayoutBinding();
  vcl::LayoutLibrary::Global().SetFolder(previousLayoutFolder);
  win::SetApplicationFolder(previousAppFolder);
}

HostApplication::HostApplication(HostApplicationOptions options)
    : folders_(options.appDir), config_(LoadHostConfig(folders_.appDir + kHostSettingsFile, folders_.appDir)) {
  if (options.adjustConfig) options.adjustConfig(config_);
  HostRuntimeOptions runtimeOptions;
  runtimeOptions.appDir = folders_.appDir;
  runtimeOptions.programName = options.programName;
  runtimeOptions.plugins = options.plugins;
  runtimeOptions.subAppCode = config_.subAppCode;
  runtimeOptions.subAppFolder = config_.SubAppFolder(config_.subAppCode);
  runtimeOptions.serviceParams = config_.serviceParams;
  // services_ is filled when this callback runs; the links and the hook below copy from it, so the
  // runtime must be made first.
  runtimeOptions.installHostServices = [this](const ServiceRegistrar& registrar) {
    services_ = RegisterHostServices(registrar, config_);
  };
  runtime_ = std::make_unique<HostRuntime>(std::move(runtimeOptions));
  viewCenter_ = ViewCenter::Open(folders_.appDir, viewCenterError_);

  mainFrame_ = vcl::Create<TMainFrame>(nullptr);
  MainFrameLinks links{services_.platform, services_.ui, nullptr};
  // Without a view centre no view source is set, which is why ViewFor uses viewCenter_ unchecked.
  if (viewCenter_) links.viewSource = [this](const std::string& code, const std::string& params) {
    return ViewFor(code, params);
  };
  mainFrame_->SetLinks(std::move(links));
  previousFileDialogNotice_ = vcl::SetFileDialogNoticeHook([ui = services_.ui](const std::string& text) {
    ui->ShowWarning(text, 0);
  });
}

HostApplication::~HostApplication() {
  // The hook goes first because it holds the UI service, then the frame, whose view source calls
  // into viewCenter_.
  vcl::SetFileDialogNoticeHook(std::move(previousFileDialogNotice_));
  vcl::FreeAndNil(mainFrame_);
  viewCenter_.reset();
  runtime_.reset();
}

win::HWND HostApplication::ViewFor(const std::string& menuCode, const std::string& params) {
  return viewCenter_->ViewFor(mainFrame_->Handle(), menuCode, params);
}

}  // namespace host
