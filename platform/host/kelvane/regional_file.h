#pragma once
// The regional file "Differ.json": {"topAreaCode": "4403,...", "differs": [{"code", "default",
// "areas": [{"area": "4401,4403", "value"}]}]}. An entry's value for an area is that of the most
// specific level of the area that one of its "areas" lists: the whole code, then the code less two
// characters at a time, never shorter than the top-area prefix the code begins with nor than two
// characters; else the entry's "default".

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class RegionalFile {
public:
  // nullopt when the file cannot be read or is not a JSON object. GBK unless it starts with a byte order mark (rtl::TextFileEncoding), as the rule files are.
  static std::optional<RegionalFile> Load(const std::string& path);

  // nullopt when the file has no entry of that code (or the entry has no value for the area and no default).
  std::optional<std::string> Value(const std::string& code, const std::string& area) const;

private:
  struct AreaValue {
    std::vector<std::string> areas;
    std::string value;
  };
  struct Entry {
    std::optional<std::string> defaultValue;
    std::vector<AreaValue> areas;
  };

  size_t TopLength(const std::string& area) const;

  std::vector<std::string> topAreas_;
  std::map<std::string, Entry> entries_;
};

}  // namespace kelvane
