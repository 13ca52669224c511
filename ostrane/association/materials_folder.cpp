/*
 * Builds material folder paths from the two numbers, checking both before they enter a path.
 * Computing a path creates nothing, so CreateMaterialFolder has to run before a first file is
 * written there.
 */
#include "ostrane/association/materials_folder.h"

#include <algorithm>

#include "ostrane/core/ostrane_accessors.h"
#include "rtl/exception.h"
#include "rtl/private_file.h"
#include "win/path.h"

namespace ostrane {

namespace {

// Dots, colons, blanks and delimiters all fail here, so each number stays a single folder level;
// an empty one would drop its level.
bool IsFolderPart(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

std::string SubAppFolder() {
  std::string folder;
  GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return folder;
}

}  // namespace

std::string MaterialFolderRefusal(const std::string& djxh, const std::string& dwbh) {
  // The numbers are not named: the unit number is the company's data.
  return IsFolderPart(djxh) && IsFolderPart(dwbh) ? "" : "登记序号或单位编号不合法，无法保存审核材料！";
}

std::string MaterialFolder(const std::string& djxh, const std::string& dwbh, int kind) {
  if (const std::string refusal = MaterialFolderRefusal(djxh, dwbh); !refusal.empty()) throw rtl::Exception(refusal);
  const std::string relative = "DocFiles\\upload\\" + djxh + "\\" + dwbh + "\\" + std::to_string(kind) + "\\";
  return win::IncludeTrailingPathDelimiter(win::ResolvePathFrom(relative, SubAppFolder()));
}

std::array<std::string, 3> MaterialFolders(const std::string& djxh, const std::string& dwbh) {
  // Index is kind - 1; a refused number throws at whichever call runs first, so no partial array
  // is returned.
  return {MaterialFolder(djxh, dwbh, 1), MaterialFolder(djxh, dwbh, 2), MaterialFolder(djxh, dwbh, 3)};
}

void CreateMaterialFolder(const std::string& folder) { rtl::CreatePrivateFolders(folder); }

}  // namespace ostrane
