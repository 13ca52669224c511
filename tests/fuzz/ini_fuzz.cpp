// Bytes as an ini file (the plug-ins' settings, a downloaded package's ini): every section and key it
// names is read, and the document is written back. Bytes its encoding cannot hold end in EConvertError.

#include <cstdint>
#include <string>

#include "rtl/exception.h"
#include "rtl/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const rtl::IniDocument document = rtl::IniDocument::Parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& section : document.SectionNames())
      for (const std::string& key : document.Keys(section)) (void)document.Value(section, key);
    (void)document.Serialize();
  } catch (const rtl::EConvertError&) {
  }
  return 0;
}
