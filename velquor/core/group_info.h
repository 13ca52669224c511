#pragma once
// One node of a company's group tree as the group views hold it.

#include <string>

namespace velquor {

struct TGroupInfo {
  int Id = -1;  // -1: the "none" entry, or a group not stored yet
  std::string Name;
  int Level = 0;  // 0 at the top
  int ParentId = -1;
  std::string SaveTime;  // "yyyy-mm-dd hh:nn:ss"
  bool IsGroup = false;  // false: the "none" entry or an unnamed placeholder
  std::string FullName;  // the names from the top level down joined with "-"
  std::string IdPath;    // set when chosen: ",3,7,12,"
  std::string ImportKey;
};

}  // namespace velquor
