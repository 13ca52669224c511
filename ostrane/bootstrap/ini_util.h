#pragma once
// Reading one value of an ini file without creating it.

#include <string>

namespace ostrane {

class TIniUtil {
public:
  // The default when the file does not exist or lacks the key; a missing file is not created.
  static std::string ReadString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& defaultValue);
};

}  // namespace ostrane
