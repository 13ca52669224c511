/*
 * Loads the merchant keys of one area from an encrypted file and answers lookups by merchant id.
 * The constructor checks the area code and the file, has the file decrypted into a temporary one,
 * and parses that into a map. The shared instance takes its folder and area from the platform
 * manager.
 */
#include "velquor/core/merchant_keys.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/ini_file.h"
#include "rtl/json_parse.h"
#include "velquor/core/velquor_settings.h"
#include "win/module.h"
#include "win/path.h"

namespace velquor {

namespace {

// Removes the decrypted copy however the reading ends.
class TempFileGuard {
public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove(path_, ignored);
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

std::string MerKeyFileKey() {
  return ReadVelquorSetting("OnlineBanking", "MerKeyFileKey");
}

}  // namespace

TmerKey::TmerKey(const std::string& subAppFolder, const std::string& areaCode, const std::string& fileKey) {
  // The code becomes a folder name in the path below, so it is checked before the path is built.
  if (!IsAreaCode(areaCode)) {
    common::LogError(rtl::Format("当前地区%s没有配置银联商户密钥", {areaCode}));
    return;
  }
  const std::string file =
      win::ResolvePathFrom("AppComs\\Difference\\" + areaCode + "\\merKey.dat", subAppFolder);
  if (!std::filesystem::is_regular_file(file)) {
    common::LogError(rtl::Format("当前地区%s没有配置银联商户密钥", {areaCode}));
    return;
  }
  Load(file, fileKey);
}

void TmerKey::Load(const std::string& file, const std::string& fileKey) {
  auto baseFuncs = common::GetIBaseFuncs();
  std::string temp;
  baseFuncs->NewTempFileName(".json", temp);
  // Declared before the decryption starts, so the early return and an exception both remove the
  // file.
  const TempFileGuard decrypted(temp);
  if (!baseFuncs->DecryptFile(file, decrypted.Path(), 0, fileKey)) {
    common::LogError("解密银联商户密钥配置文件失败。");
    return;
  }
  try {
    ReadDecrypted(decrypted.Path());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TmerKey.Load]异常：") + e.what());
  }
}

void TmerKey::ReadDecrypted(const std::string& path) {
  keys_.clear();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A discarded value is no array, so malformed text ends at the check below.
  const nlohmann::json entries = rtl::ParseJsonOrDiscarded(text.str());
  // The parser's own message would quote the keys: only the kind of fault is told.
  if (!entries.is_array()) throw rtl::Exception("merKey.dat is not a JSON array");
  for (const nlohmann::json& entry : entries) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("merId");
    const auto key = entry.find("key");
    // An entry with a missing or non-text field is skipped alone; the rest of the array is still
    // read.
    if (id == entry.end() || key == entry.end() || !id->is_string() || !key->is_string()) continue;
    keys_.emplace(id->get<std::string>(), key->get<std::string>());  // the first of an id stays
  }
}

std::string TmerKey::GetKey(const std::string& merId) const {
  const auto found = keys_.find(merId);
  // An unknown id and an id stored with an empty key both give "", so a caller cannot tell them
  // apart.
  return found != keys_.end() ? found->second : std::string();
}

TmerKey& GetMerKey() {
  // Initialised once: the folder, area and file key read at first use stay in force afterwards. If
  // the lambda throws, the next call tries again.
  static TmerKey instance = [] {
    std::string folder, area;
    auto platform = common::GetIPlatformManager();
    platform->GetSubAppFolder(common::GetSubAppCodeOfModule(), folder);
    platform->GetAreaCode(area);
    return TmerKey(folder, area, MerKeyFileKey());
  }();
  return instance;
}

}  // namespace velquor
