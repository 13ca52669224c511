#pragma once
// The payment merchants' keys of the company's area, from the encrypted file
// <sub-application folder>AppComs\Difference\<area code>\merKey.dat, a JSON array of
// {"merId": ..., "key": ...}. The keys stay in memory; the decrypted text only passes through a
// temporary file of the user's own, removed again on every path, and no key is ever logged.

#include <map>
#include <string>

#include "common/area_code.h"

namespace velquor {

class TmerKey {
public:
  // Loads the file of the area under subAppFolder, decrypted with fileKey. Failures are logged and
  // leave the list empty; an area code that is not 2 or 4 digits names no file.
  TmerKey(const std::string& subAppFolder, const std::string& areaCode, const std::string& fileKey);

  // The key stored for the merchant; "" when none. The first entry of an id wins.
  std::string GetKey(const std::string& merId) const;
  int Count() const { return static_cast<int>(keys_.size()); }

private:
  void Load(const std::string& file, const std::string& fileKey);
  void ReadDecrypted(const std::string& path);

  std::map<std::string, std::string> keys_;
};

// The plug-in's instance for the current area, loaded on first use.
TmerKey& GetMerKey();
using common::IsAreaCode;

}  // namespace velquor
