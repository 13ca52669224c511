// Bytes as the decrypted menu file: decoded as its encoding says, then read into the codes and the tree
// of menu items, hung under their parents. Broken XML keeps the items read before the fault.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "carravel/system/code_list.h"
#include "carravel/system/menu_file.h"
#include "rtl/exception.h"
#include "rtl/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    carravel::CodeList codes;
    nlohmann::json tree;
    (void)carravel::ParseMenuText(rtl::DecodeText(bytes, rtl::TextFileEncoding(bytes)), codes, tree);
    (void)tree.dump();
  } catch (const rtl::Exception&) {
  }
  return 0;
}
