/*
 * Loads office codes with their seal ids into a map and looks them up, upper-casing the code on
 * both sides. Load has to run before Find can return an id, and SealConfigPath builds the path for
 * it. Load reports trouble in the log alone, so its caller sees a failed load merely as codes
 * without an id.
 */
#include "carravel/services/seal/seal_id_table.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "rtl/text_encoding.h"
#include "win/path.h"

namespace carravel {

namespace {

std::string FileText(const std::string& path) {
  rtl::FileStream stream(win::ResolvePath(path), rtl::FileMode::OpenRead);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return rtl::DecodeText(bytes, rtl::TextFileEncoding(bytes));
}

nlohmann::json ParseConfig(const std::string& text) {
  try {
    return rtl::ParseJson(text);
  } catch (const rtl::EConvertError& e) {
    throw rtl::Exception("不是JSON：" + std::string(e.what()));
  }
}

}  // namespace

void SealIdTable::Load(const std::string& path) {
  if (path.empty() || !win::FileExists(path)) {
    common::LogError("缺少文件：" + path);
    return;
  }
  try {
    const nlohmann::json entries = ParseConfig(FileText(path));
    if (!entries.is_array()) throw rtl::Exception("不是JSON数组");
    for (const nlohmann::json& entry : entries) {
      if (!entry.is_object()) throw rtl::Exception("数组元素不是JSON对象");
      // Stored as the loop goes, so when the third element is no object, the first two stay.
      ids_[rtl::UpperCase(rtl::JsonMemberText(entry, "swjgdm"))] = rtl::JsonMemberText(entry, "sealid");
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("加载印章配置文件异常：") + e.what());
  }
}

std::string SealIdTable::Find(const std::string& swjgDm) const {
  const auto found = ids_.find(rtl::UpperCase(swjgDm));
  return found == ids_.end() ? std::string() : found->second;
}

std::string SealConfigPath(const std::string& subAppFolder, const std::string& areaCode) {
  // "31" passes, while "" and "3a" give "", which Load then logs as a missing file.
  const bool digits = !areaCode.empty() && std::all_of(areaCode.begin(), areaCode.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  return digits ? subAppFolder + "AppComs\\Difference\\" + areaCode + "\\seal.json" : std::string();
}

}  // namespace carravel
