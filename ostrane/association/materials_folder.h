#pragma once
// Where the review materials of an association application are kept: one folder per company, unit
// number and kind under the sub-application's "DocFiles\upload\", each file a picture's Base64 text.

#include <array>
#include <string>

namespace ostrane {

// The three kinds of review material, in their order.
struct MaterialKind {
  int number;         // 1, 2, 3: the folder's last part
  const char* label;  // as the dialogs name it
  const char* rowKey; // the association row's member holding the kind's "|"-joined names
};
inline constexpr std::array<MaterialKind, 3> kMaterialKinds{{{1, "关联登记申请表", "gldjsqb"},
                                                             {2, "营业执照", "yyzz"},
                                                             {3, "社会保险登记证", "shbxdj"}}};

// The kind's folder, ending with a delimiter; nothing is created. The registration serial number and the
// unit number become folder names, so anything but ASCII digits and letters in them raises
// rtl::Exception.
std::string MaterialFolder(const std::string& djxh, const std::string& dwbh, int kind);
// The message refusing numbers that cannot name a folder; "" when they can.
std::string MaterialFolderRefusal(const std::string& djxh, const std::string& dwbh);
// The folders of kinds 1, 2 and 3.
std::array<std::string, 3> MaterialFolders(const std::string& djxh, const std::string& dwbh);
// Makes the folder and its missing parents, readable by the user only; rtl::EFileError when it cannot.
void CreateMaterialFolder(const std::string& folder);

}  // namespace ostrane
