#pragma once
// The edition's menu file: "AppComs\Modules\MIREXAppMnuch.app" (employer edition, sub-application "M7")
// or "AppComs\Modules\VORINAppMnuch.app" (else, under "M8"), an XML list of every menu function kept in
// the transport's DES stored form (a digest, then the cipher text) under a key that the plug-in's
// settings hold as a stored text ([Keys] MenuKey of "carravel.ini").

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/system/code_list.h"

namespace carravel {

// Undoes the stored form as the transport's string decryption does: 0 with the plain 8-bit text set;
// 2 digest mismatch, 3 decryption failed, 6 an exception, -1 anything else.
using MenuTextDecoder = std::function<int(const std::string& stored, const std::string& key, std::string& plain)>;

// An empty function restores the default, the transport's DecryptDESString.
void SetMenuTextDecoder(MenuTextDecoder decoder);

std::string MenuFilePath();

// Reads the menu file into the codes and the tree. rtl::Exception "未找到菜单配置文件：" + path when the
// file is missing, "解密菜单配置文件失败：" + path when it cannot be decoded (both logged first). False
// when the XML broke off: what was read before stays.
bool ReadMenuFile(CodeList& allCodes, nlohmann::json& tree);

// The menu of a decoded text (UTF-8 XML): each element child of the root with a "CODE" child gives its
// trimmed code and an item {"CODE", "DISPLAYNAME", "PARENT", "LEVEL", "DETAILTIPS", "subList"}; the
// items are then hung under their parents (a parent may come after its children), top-level ones
// (PARENT "00-00-00-00") into the tree. False, logged, when the XML is broken, or an item's text is no
// UTF-8 (a character reference to a surrogate): the items before the fault stay.
bool ParseMenuText(const std::string& xml, CodeList& allCodes, nlohmann::json& tree);

}  // namespace carravel
