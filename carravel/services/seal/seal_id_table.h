#pragma once
// The seal ids of the area's tax offices, from "seal.json" (a JSON array of objects with "swjgdm" and
// "sealid"). Codes are compared without regard to case; a code listed twice keeps its later id.

#include <string>
#include <unordered_map>

namespace carravel {

class SealIdTable {
public:
  // Adds the entries of the file (a Windows-style path). A missing file is logged "缺少文件：" + path; a
  // file that is no JSON, or an element that is no object, is logged "加载印章配置文件异常：" + the reason,
  // keeping the entries added before it.
  void Load(const std::string& path);
  // The id of the code; "" when it has none.
  std::string Find(const std::string& swjgDm) const;

private:
  std::unordered_map<std::string, std::string> ids_;  // upper-cased code -> seal id
};

// "<sub-application folder>AppComs\Difference\<area>\seal.json"; "" for an area code that is not all digits.
std::string SealConfigPath(const std::string& subAppFolder, const std::string& areaCode);

}  // namespace carravel
