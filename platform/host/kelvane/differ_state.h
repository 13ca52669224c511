#pragma once
// What the regional-differences library knows: its folders, the current area and the regional file
// read for it, the declared options and the registered dictionaries. Shared by the service object and
// the option, group and dictionary objects it hands out; every call takes the lock.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/kelvane/differ_service_intf.h"
#include "host/kelvane/regional_file.h"

namespace kelvane {

using DictRows = std::vector<std::pair<std::string, std::string>>;

class DifferState {
public:
  void Initialize(const std::string& baseFolder, const std::string& productFolder);
  bool InitArea(const std::string& areaCode);
  std::string Area() const;
  void Clear();

  void Declare(const std::string& key, const std::string& caption, const std::string& defaultValue);
  void Withdraw(const std::string& key);
  std::string Caption(const std::string& key) const;
  std::string Value(const std::string& key) const;

  void RegisterDictionary(const std::string& key, const std::string& caption, rtl::ComPtr<IDifferDictFiller> filler);
  bool HasDictionary(const std::string& key) const;
  std::string DictionaryCaption(const std::string& key) const;
  // The dictionary's rows, filled by its plug-in on first need.
  DictRows DictionaryRows(const std::string& key);

private:
  struct Declaration {
    std::string caption;
    std::string defaultValue;
  };
  struct Dictionary {
    std::string caption;
    rtl::ComPtr<IDifferDictFiller> filler;
    std::optional<DictRows> rows;
  };

  mutable std::mutex mutex_;
  std::string productFolder_;
  std::string area_;
  std::optional<RegionalFile> file_;
  std::map<std::string, Declaration> declarations_;
  std::map<std::string, Dictionary> dictionaries_;
};

}  // namespace kelvane
