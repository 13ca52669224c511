#include "carravel/system/menu_file.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/system/stored_key.h"
#include "carravel/transport/crypto/des_crypt_file.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/text_files.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "rtl/text_encoding.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kTopLevelParent[] = "00-00-00-00";
constexpr const char* kMenuItemFields[] = {"CODE", "DISPLAYNAME", "PARENT", "LEVEL", "DETAILTIPS"};

std::mutex decoderMutex;

MenuTextDecoder& Decoder() {
  static MenuTextDecoder decoder;
  return decoder;
}

int DecodeMenuText(const std::string& stored, const std::string& key, std::string& plain) {
  MenuTextDecoder decoder;
  {
    std::lock_guard lock(decoderMutex);
    decoder = Decoder();
  }
  return decoder ? decoder(stored, key, plain) : DecryptDESString(stored, key, plain);
}

std::string MenuKey() { return CarravelStoredKey("Keys", "MenuKey"); }

nlohmann::json ItemOf(const pugi::xml_node& node) {
  nlohmann::json item = nlohmann::json::object();
  for (const char* field : kMenuItemFields) item[field] = node.child(field).text().as_string();
  item["subList"] = nlohmann::json::array();
  return item;
}

// A character reference may name a surrogate, which the XML reader writes out as bytes that are no
// UTF-8 and no JSON text can hold: such an item is a fault of the document.
bool TextsAreUtf8(const pugi::xml_node& node) {
  for (const char* field : kMenuItemFields) {
    if (!rtl::IsValidUtf8(node.child(field).text().as_string())) return false;
  }
  return true;
}

// Depth first from the item: the item, then the children appended to it so far. Each item is looked at
// once, so that items that name each other as parents do not send the search round in circles.
int SearchFrom(size_t index, const std::vector<nlohmann::json>& items, const std::vector<std::vector<size_t>>& children,
               const std::string& parent, std::vector<bool>& seen) {
  if (seen[index]) return -1;
  seen[index] = true;
  if (items[index]["CODE"].get_ref<const std::string&>() == parent) return static_cast<int>(index);
  for (size_t child : children[index]) {
    const int found = SearchFrom(child, items, children, parent, seen);
    if (found >= 0) return found;
  }
  return -1;
}

// The item's parent as the menu finds it: the items in file order, each searched with the children it has
// been given so far before the next; -1 when no item has the code. Of two items with one code, the one
// met first on that walk is the parent.
int ParentIndex(const std::vector<nlohmann::json>& items, const std::vector<std::vector<size_t>>& children,
                const std::string& parent) {
  std::vector<bool> seen(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const int found = SearchFrom(i, items, children, parent, seen);
    if (found >= 0) return found;
  }
  return -1;
}

nlohmann::json Subtree(size_t index, std::vector<nlohmann::json>& items, const std::vector<std::vector<size_t>>& children) {
  nlohmann::json item = std::move(items[index]);
  for (size_t child : children[index]) item["subList"].push_back(Subtree(child, items, children));
  return item;
}

void BuildTree(std::vector<nlohmann::json>& items, nlohmann::json& tree) {
  std::vector<std::vector<size_t>> children(items.size());
  std::vector<size_t> roots;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& parent = items[i]["PARENT"].get_ref<const std::string&>();
    if (parent == kTopLevelParent) {
      roots.push_back(i);
      continue;
    }
    const int found = ParentIndex(items, children, parent);
    if (found < 0) {
      common::LogError("菜单配置错误：" + items[i].dump());
      continue;
    }
    children[static_cast<size_t>(found)].push_back(i);
  }
  for (size_t root : roots) tree.push_back(Subtree(root, items, children));
}

}  // namespace

void SetMenuTextDecoder(MenuTextDecoder decoder) {
  std::lock_guard lock(decoderMutex);
  Decoder() = std::move(decoder);
}

std::string MenuFilePath() {
  const bool employer = common::GetSubAppCodeOfModule() == "M7";
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(employer ? "M7" : "M8", folder);
  return folder + (employer ? "AppComs\\Modules\\MIREXAppMnuch.app" : "AppComs\\Modules\\VORINAppMnuch.app");
}

bool ParseMenuText(const std::string& xml, CodeList& allCodes, nlohmann::json& tree) {
  tree = nlohmann::json::array();
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  // A document that broke off keeps the items read before the fault.
  std::vector<nlohmann::json> items;
  pugi::xml_node faulty;
  for (const pugi::xml_node& node : document.document_element().children()) {
    if (node.type() != pugi::node_element || !node.child("CODE")) continue;
    if (!TextsAreUtf8(node)) {
      faulty = node;
      break;
    }
    allCodes.Add(rtl::Trim(node.child("CODE").text().as_string()));
    items.push_back(ItemOf(node));
  }
  BuildTree(items, tree);
  if (faulty) {
    common::LogInfo("解密菜单配置文件失败：text is not UTF-8 at byte " + std::to_string(faulty.offset_debug()));
    return false;
  }
  if (!parsed) {
    common::LogInfo("解密菜单配置文件失败：" + std::string(parsed.description()) + " at byte " +
                    std::to_string(parsed.offset));
    return false;
  }
  return true;
}

bool ReadMenuFile(CodeList& allCodes, nlohmann::json& tree) {
  common::LogEnter("TSyspzxxImpl.parseAllMenuList");
  const std::string path = MenuFilePath();
  if (!win::FileExists(path)) {
    common::LogInfo("未找到菜单配置文件：" + path);
    throw rtl::Exception("未找到菜单配置文件：" + path);
  }
  std::string plain;
  if (DecodeMenuText(common::LoadTextFromFile(win::ResolvePath(path)), MenuKey(), plain) != 0) {
    common::LogInfo("解密菜单配置文件失败：" + path);
    throw rtl::Exception("解密菜单配置文件失败：" + path);
  }
  bool read = false;
  try {
    read = ParseMenuText(rtl::DecodeText(plain, rtl::TextFileEncoding(plain)), allCodes, tree);
  } catch (const std::exception& e) {
    common::LogInfo("解密菜单配置文件失败：" + std::string(e.what()));
  }
  common::LogLeave("TSyspzxxImpl.parseAllMenuList");
  return read;
}

}  // namespace carravel
