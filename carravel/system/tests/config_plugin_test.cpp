// The configuration services of Carravel loaded as the host loads it: the system configuration made by
// GUID reads the menu file the build stored, and users and rights switch user management off through it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "carravel/system/tests/menu_shape.h"

#include "common/intf/syspzxx_intf.h"
#include "common/intf/user_rights_intf.h"
#include "host/host_config.h"
#include "host/host_services.h"
#include "host/host_state.h"
#include "host/plugin_loader.h"
#include "host/service_library.h"
#include "host/tests/plugin_test_support.h"
#include "rtl/text_encoding.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::MenuShape;

template <class I>
rtl::ComPtr<I> Create(host::ServiceLibrary& library) {
  rtl::ComPtr<rtl::IInterface> instance;
  if (!library.Create(I::IID.ToString(), I::IID, instance)) return nullptr;
  library.Register(I::IID, instance.Get());
  return instance.As<I>();
}

TEST(ConfigPluginTest, TheStoredMenuFileReadsIntoThePlainMenusTreeAndUserManagementGoesOff) {
  host::testing::PluginTestHost plugin(0x1357);
  host::ServiceLibrary& library = *plugin.library;
  // The lambda refers to the local plugin, so the lookup is taken out again at the end of the
  // test.
  library.SetServiceClassLookup([&](const std::string& name) { return plugin.loader->FindServiceClass(name); });
  // This code has to equal the key set in subAppFolders below, which leads to the folder of the
  // built menu file.
  host::HostState::Instance().SetCurSubAppCode("M7");
  rtl::testing::TempFolder appFolder;
  host::HostConfig config =
      host::LoadHostConfig(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini", appFolder.Path() + "/");
  config.subAppFolders["M7"] = std::string(M7_BIN_DIR) + "/AppModules/MIREX/";
  host::HostServices services = host::RegisterHostServices(
      [&](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
        library.NamedRegister(iid, name, instance);
      },
      config);
  ASSERT_TRUE(plugin.loader->Load({"libcarravel.so"}).front().loaded);
  {
    // Both service pointers live in this inner block so that they are released before the plug-in
    // is finalized and unloaded; releasing them later would call code that is no longer loaded.
    auto configuration = Create<common::ISyspzxxIntf>(library);
    ASSERT_NE(configuration, nullptr);
    nlohmann::json* tree = nullptr;
    configuration->GetMenuTree(tree);
    ASSERT_NE(tree, nullptr);
    // The menu file's first level in its order: the home page, then the groups.
    std::string firstLevel;
    for (const nlohmann::json& node : *tree) firstLevel += node["CODE"].get<std::string>() + " ";
    // Twelve entries, deliberately not in numeric order: group 04 stands before 03, so sorting the
    // nodes by code would fail here.
    EXPECT_EQ(firstLevel,
              "M7300-01-01-01-00 M7300-NONFUNCTION-01 M7300-NONFUNCTION-02 M7300-NONFUNCTION-04 "
              "M7300-NONFUNCTION-03 M7300-NONFUNCTION-05 M7300-NONFUNCTION-13 M7300-NONFUNCTION-14 "
              "M7300-NONFUNCTION-15 M7300-NONFUNCTION-17 M7300-NONFUNCTION-18 M7300-NONFUNCTION-21 ");
    // The last group holds a single function, the same code that ApplyUserRights is expected to
    // switch off below.
    EXPECT_EQ(MenuShape(nlohmann::json::array({tree->back()})), "M7300-NONFUNCTION-21[M7300-01-21-01-00 ] ");
    EXPECT_EQ((*tree)[1]["subList"][0]["CODE"], "M7300-01-04-01-00");
    EXPECT_EQ((*tree)[1]["subList"][0]["DISPLAYNAME"], "社保费申报");

    // Not loaded: no switch "ENABLE_ROLE_USER", so role users are off.
    auto rights = Create<common::IUserRightsService>(library);
    ASSERT_NE(rights, nullptr);
    EXPECT_FALSE(rights->IsRoleUserEnabled());
    rights->ApplyUserRights();
    // Comparing the whole set also shows that no other function was disabled.
    EXPECT_EQ(services.platform->DisabledFunctions(), std::set<std::string>{"M7300-01-21-01-00"});
  }
  // The order matters: the plug-in is finalized while its instances still exist, the library then
  // drops them, and only after that is the code unloaded.
  plugin.loader->FinalizeAll();
  library.ReleaseInstances();
  plugin.loader->UnloadAll();
  library.SetServiceClassLookup(nullptr);
}

}  // namespace
