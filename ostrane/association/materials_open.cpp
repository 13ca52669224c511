#include "ostrane/association/materials_open.h"

#include <optional>

#include "common/temp_folder.h"
#include "ostrane/association/materials_store.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/guid.h"
#include "rtl/private_file_builder.h"
#include "win/path.h"
#include "win/shell.h"
#include "win/window.h"

namespace ostrane {

namespace {

std::string lastOpened;

std::string ReadStoredText(const std::string& path) {
  rtl::FileStream file(path, rtl::FileMode::OpenRead);
  // A stored text is never longer than the limit its picture was checked against.
  if (file.Size() > static_cast<int64_t>(kMaxEncodedBytes)) throw rtl::Exception("文件下载失败！");
  std::string text(static_cast<size_t>(file.Size()), '\0');
  if (!text.empty()) file.ReadBuffer(text.data(), text.size());
  return text;
}

// Writes the bytes to a new file of the temporary folder; its path.
std::string WriteDecodedCopy(const std::string& bytes, const std::string& extension) {
  const std::string folder = common::EnsureTempFolder();
  if (folder.empty()) throw rtl::Exception("文件下载失败！");
  const std::string copy = folder + rtl::Guid::Create().ToString() + extension;
  rtl::PrivateFileBuilder building(copy);
  {
    rtl::FileStream stream(building.BuildingPath(), rtl::FileMode::OpenWrite);
    stream.WriteBuffer(bytes.data(), bytes.size());
  }
  if (!building.Publish() || !win::FileExists(copy)) throw rtl::Exception("文件下载失败！");
  return copy;
}

void RemoveLastCopy() {
  if (!lastOpened.empty() && win::FileExists(lastOpened)) win::DeleteFile(lastOpened);
  lastOpened.clear();
}

}  // namespace

std::string OpenStoredMaterial(const std::string& path) {
  RemoveLastCopy();
  if (!win::FileExists(path)) throw rtl::Exception("文件已过期,无法查看！");
  // A stored file changed by hand is not handed on as a picture.
  const std::optional<std::string> bytes = rtl::Base64Decode(ReadStoredText(path));
  if (!bytes) throw rtl::Exception("文件下载失败！");
  const std::string copy = WriteDecodedCopy(*bytes, win::ExtractFileExt(path));
  lastOpened = copy;
  // No parent window: the desktop's. The path goes as the one file argument, never through a command line.
  win::ShellExecute(0, "open", copy, "", "", win::SW_SHOWNORMAL);
  return copy;
}

void OpenMaterialFile(const std::string& path) {
  try {
    OpenStoredMaterial(path);
  } catch (const std::exception& failure) {
    GetIUIService()->ShowInfo(std::string("打开失败：") + failure.what(), 0);
  }
}

const std::string& LastOpenedMaterial() { return lastOpened; }

}  // namespace ostrane
