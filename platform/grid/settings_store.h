#pragma once
// Where column widths are kept: a settings file as the caller reaches it, by section and key.

#include <string>
#include <vector>

namespace grid {

class SettingsStore {
public:
  virtual ~SettingsStore() = default;
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) = 0;
  virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// Keys "col_0", "col_1", ... hold the widths in decimal. Saving writes every width given; loading
// answers the stored widths, each one that is missing or not a number replaced by its current value
// (negative values count as 0).
void SaveColumnWidths(SettingsStore& store, const std::string& section, const std::vector<int>& widths);
std::vector<int> LoadColumnWidths(SettingsStore& store, const std::string& section, const std::vector<int>& current);

}  // namespace grid
