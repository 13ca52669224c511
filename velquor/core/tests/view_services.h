#pragma once
// Test support for views: the host's services (UI, platform manager, base functions ...) over a temporary
// application folder, filed in a service library with the class repository, the layouts of
// resources/forms with the standard, kit and grid classes, and the sub-application "M7" current.

#include <filesystem>
#include <string>
#include <vector>

#include "common/service_accessors.h"
#include "common/tests/test_class_repository.h"
#include "controls/tests/kit_form_layouts.h"
#include "grid/register_grid_classes.h"
#include "host/host_services.h"
#include "host/host_state.h"
#include "rtl/ini_file.h"
#include "vcl/layout/layout_library.h"

namespace velquor::testing {

struct ViewServices : common::testing::ServicesWithRepository {
  ViewServices() : previousLayoutFolder(vcl::LayoutLibrary::Global().Folder()) {
    // The plug-in reads its own forms' layouts from the global library, as inside the host.
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    std::filesystem::create_directories(folder.Path() + "/User");
    grid::RegisterGridClasses(layouts.registry);
    host::HostState::Instance().SetCurSubAppCode("M7");
    host = host::RegisterHostServices(
        [this](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
          if (name.empty()) library->Register(iid, instance);
          else library->NamedRegister(iid, name, instance);
        },
        Config());
  }
  // The plug-in's accessors let go of this library's services, as at unload.
  ~ViewServices() {
    common::ReleaseServiceAccessors();
    host::HostState::Instance().Reset();
    vcl::LayoutLibrary::Global().SetFolder(previousLayoutFolder);
  }

  host::HostConfig Config() const {
    host::HostConfig config;
    config.appFolder = folder.Path() + "/";
    config.resourceFolder = std::string(M7_SOURCE_DIR) + "/resources/";
    config.tempFolder = folder.Path() + "/Temp/";
    config.userSettingsFolder = folder.Path() + "/User/";
    config.subAppFolders["M7"] = folder.Path() + "/M7/";
    // The stored texts of the plug-in's settings open as in a run.
    config.storedTextKey =
        rtl::IniFile(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini").ReadString("Secrets", "StoredTextKey", "");
    return config;
  }
  // The texts of the message boxes shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& record : host.ui->Journal()) texts.push_back(record.text);
    host.ui->ClearJournal();
    return texts;
  }
  // The settings file of a code, as the platform manager names it.
  std::string SettingsFile(const std::string& code) const { return folder.Path() + "/User/" + code + ".ini"; }

  std::filesystem::path previousLayoutFolder;
  controls::testing::KitFormLayouts layouts;
  host::HostServices host;
};

}  // namespace velquor::testing
