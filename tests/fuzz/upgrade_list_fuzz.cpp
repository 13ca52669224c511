// Bytes as the decrypted database upgrade file: the entries newer than a stored version, each with its
// statements (the text of all their descendants) and area. XML that is no document ends in
// rtl::Exception.

#include <cstdint>
#include <string_view>

#include "pellidor/upgrade/db_upgrade.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  // No version held yet, and one that some entries are older than.
  for (const char* version : {"", "1.2.10"}) {
    try {
      (void)pellidor::ReadUpgradeList(xml, version);
    } catch (const rtl::Exception&) {
    }
  }
  return 0;
}
