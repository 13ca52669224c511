#include "carravel/system/homepage_settings.h"

#include <exception>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/rule_file_text.h"
#include "carravel/system/xml_escape.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/atomic_file.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "rtl/text_encoding.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kDefaultLayout[] = "homepage.xml";

bool EmployerEdition() { return common::GetSubAppCodeOfModule() == "M7"; }

std::string AppFolder() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(EmployerEdition() ? "M7" : "M8", folder);
  return folder;
}

// The user part of the user's layout file: the operator's name with role users on, else "admin". A
// path separator in a name never reaches the file name.
std::string LayoutUser() {
  rtl::ComPtr<common::IUserRightsService> rights = GetIUserRightsService();
  std::string name;
  if (rights->IsRoleUserEnabled()) rights->GetUserName(name);
  if (name.empty()) return "admin";
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  return name;
}

std::string UserLayoutFile(const std::string& folder) {
  return folder + "\\homepage-" + common::GetIKjywrInfo()->GetDjxh() + "-" + LayoutUser() + ".xml";
}


bool Usable(const pugi::xml_node& alternative) {
  const pugi::xml_attribute zjms = alternative.attribute("zjms");
  return !zjms || std::string(zjms.value()).find('0') != std::string::npos;
}

// The text of the first usable child named name (any letter case); nullopt when none.
std::optional<std::string> Alternative(const pugi::xml_node& funccode, const std::string& name) {
  for (const pugi::xml_node& child : funccode.children()) {
    if (child.type() == pugi::node_element && rtl::SameText(child.name(), name) && Usable(child)) {
      return std::string(child.text().as_string());
    }
  }
  return std::nullopt;
}

void AppendItem(const nlohmann::json& element, std::string& text) {
  const nlohmann::json& extend = element["Extend"];
  std::string caption;
  common::GetIBaseFuncs()->GetJsonValue(extend, "caption", caption);
  if (caption.empty()) caption = rtl::JsonStringMember(element, "DISPLAYNAME");
  const std::string image = rtl::JsonStringMember(extend, "image");
  const std::string param = rtl::JsonStringMember(extend, "param");
  const bool notice = extend.value("notice", false);
  text += "<item>\r\n";
  text += std::string(notice ? "  <image bz='图片路径' notice='true'>" : "  <image bz='图片路径'>") + XmlEscaped(image) +
          "</image>\r\n";
  text += "  <labels>\r\n    <main bz=\"主标题\">\r\n      <caption>\r\n";
  text += "        <default>" + XmlEscaped(caption) + "</default>\r\n";
  text += "      </caption>\r\n    </main>\r\n  </labels>\r\n  <funccode>\r\n";
  text += "    <default>" + XmlEscaped(rtl::JsonStringMember(element, "CODE")) + "</default>\r\n";
  if (!param.empty()) text += "    <param>\r\n      <default>" + XmlEscaped(param) + "</default>\r\n    </param>\r\n";
  text += "  </funccode>\r\n</item>\r\n";
}

}  // namespace

std::string RegionalFolder() { return AppFolder() + "AppComs\\Difference"; }

std::string HomepageXmlFile(bool defaultOnly) {
  const std::string folder = RegionalFolder();
  const std::string defaultPath = folder + "\\" + kDefaultLayout;
  if (defaultOnly) return defaultPath;
  const std::string userPath = UserLayoutFile(folder);
  if (win::FileExists(userPath)) return userPath;
  common::LogError("没有用户定义的文件[" + userPath + "]，使用默认文件[" + defaultPath + "]。");
  return defaultPath;
}

std::string ShortcutCodes(const std::string& layout, const std::string& areaCode) {
  pugi::xml_document document;
  document.load_buffer(layout.data(), layout.size(), pugi::parse_default, pugi::encoding_utf8);
  std::string codes;
  for (const pugi::xml_node& item : document.document_element().children()) {
    if (item.type() != pugi::node_element) continue;
    const pugi::xml_node funccode = item.child("funccode");
    std::optional<std::string> code = Alternative(funccode, "area_" + areaCode);
    if (!code) code = Alternative(funccode, "default");
    codes += code.value_or("") + ";";
  }
  return codes;
}

std::string ShortcutConfig(bool defaultOnly) {
  std::string codes;
  try {
    const std::string path = HomepageXmlFile(defaultOnly);
    if (!win::FileExists(path)) {
      common::LogError("文件" + path + "不存在。");
      return "";
    }
    std::string areaCode;
    common::GetIPlatformManager()->GetAreaCode(areaCode);
    codes = ShortcutCodes(ReadRuleFile(path), areaCode);
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.GetShortcutConfig]" + std::string(e.what()));
  }
  return codes;
}

std::optional<nlohmann::json> LoadHomepageConfig() {
  const std::string path = RegionalFolder() + "\\homepageConfig.json";
  if (!win::FileExists(path)) return std::nullopt;
  try {
    return rtl::ParseJson(ReadRuleFile(path));
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.LoadHomepageConfig]" + std::string(e.what()));
    return std::nullopt;
  }
}

int32_t ShortcutCount(const nlohmann::json* config) {
  const int32_t count = EmployerEdition() ? 5 : 8;
  if (config == nullptr || !config->is_object()) return count;
  auto total = config->find("total");
  if (total == config->end() || !total->is_number_integer()) return count;
  const int64_t value = total->get<int64_t>();
  return value > 0 && value <= INT32_MAX ? static_cast<int32_t>(value) : count;
}

std::string HomepageLayout(const nlohmann::json& items) {
  std::string text = "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<items left=\"20\" top=\"24\" canSetShortcut='true'>\r\n";
  if (items.is_array()) {
    for (const nlohmann::json& element : items) {
      if (element.is_object() && element.contains("Extend") && element["Extend"].is_object()) AppendItem(element, text);
    }
  }
  return text + "</items>\r\n";
}

void SaveHomepageLayout(const nlohmann::json& items) {
  const std::string current = HomepageXmlFile(false);
  const std::string path = rtl::SameText(win::ExtractFileName(current), kDefaultLayout)
                               ? UserLayoutFile(win::ExtractFileDir(current))
                               : current;
  // The old layout is replaced in one step, so a failed save keeps it.
  win::ForceDirectories(win::ExtractFileDir(path));
  rtl::WriteFileAtomically(win::ResolvePath(path), rtl::EncodeText(HomepageLayout(items), rtl::TextEncoding::Gbk));
}

}  // namespace carravel
