// The home-page operations of the system-configuration service: the layout file, the shortcut count,
// saving the user's layout and refreshing the menu tree for the shortcut-setting dialog.

#include <exception>

#include "carravel/system/homepage_settings.h"
#include "carravel/system/menu_refresh.h"
#include "carravel/system/syspzxx.h"
#include "common/log.h"

namespace carravel {

const nlohmann::json* TSyspzxxImpl::HomepageConfig() {
  if (!homepageConfig_) homepageConfig_ = LoadHomepageConfig();
  return homepageConfig_ ? &*homepageConfig_ : nullptr;
}

void TSyspzxxImpl::GetHomepageXmlFile(bool defaultOnly, std::string& path) {
  path.clear();
  try {
    path = HomepageXmlFile(defaultOnly);
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.GetHomepageXmlFile]" + std::string(e.what()));
  }
}

int32_t TSyspzxxImpl::GetHomepageShortcutCount() {
  try {
    return ShortcutCount(HomepageConfig());
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.GetHomepageShortcutCount]" + std::string(e.what()));
    return ShortcutCount(nullptr);
  }
}

bool TSyspzxxImpl::SaveHomepageSetting(const nlohmann::json& items) {
  error_->Reset();
  try {
    SaveHomepageLayout(items);
    return true;
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.SaveHomepageSetting]" + std::string(e.what()));
    // The dialog that saved shows this text; the reason (with the file's path) only goes to the log.
    error_->SetMessage("保存快捷按钮设置失败。");
    return false;
  }
}

void TSyspzxxImpl::RefreshAllMenuItems(bool defaultOnly) {
  try {
    const nlohmann::json* config = HomepageConfig();
    const std::string shortcuts = ShortcutConfig(defaultOnly);
    RefreshMenuItems(menuTree_, [this](const std::string& code) { return IsFunctionEnabled(code); }, shortcuts, config);
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.RefreshAllMenuItems]" + std::string(e.what()));
  }
}

}  // namespace carravel
